# The art tests read the generated data tree (the sanitizer build reuses the main build's
# tree through VT_DATA_DIR) and check the play textures' layout code directly.
if(VT_DATA_DIR)
  set(ART_DATA_TREE ${VT_DATA_DIR})
else()
  set(ART_DATA_TREE ${CMAKE_BINARY_DIR}/data)
endif()
target_compile_definitions(${VT_TEST_TARGET} PRIVATE VT_ART_DATA_TREE="${ART_DATA_TREE}")
target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tools/art_play/frame_layout.cpp)
target_include_directories(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
target_link_libraries(${VT_TEST_TARGET} PRIVATE stb)
if(TARGET data_gen_play_textures)
  add_dependencies(${VT_TEST_TARGET} data_gen_play_textures)
endif()
