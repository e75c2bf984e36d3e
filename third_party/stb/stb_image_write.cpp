// The PNG writer of stb_image_write (libstb-dev's header): the generators' pictures and
// the harness's screenshots.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
