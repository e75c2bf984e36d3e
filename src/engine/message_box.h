#pragma once
// Modal message boxes for the player.
#include <functional>
#include <string>

namespace engine {

// A modal message box (SDL's); in the headless backends it is only reported to the observer.
void messageBox(const std::string& caption, const std::string& text);
void setMessageBoxObserver(std::function<void(const std::string& caption, const std::string& text)> observer);

}  // namespace engine
