#pragma once
// The base of every screen, menu, dialog, banner and of the play itself: the FrameLoop
// updates and draws each live Task once per frame, in TaskList order.

class Task {
 public:
  virtual ~Task() = default;
  // Advances one frame; true means finished: the FrameLoop destroys the Task at once.
  virtual bool update() = 0;
  // Draws the Task's current frame.
  virtual void draw() = 0;
  // Once a frame, after every Task's update and before the draw pass, whether or not the
  // frame is drawn: the values that play reads back from the frame's final positions are
  // worked out here, never in draw(), so that a frame left undrawn plays the same.
  virtual void settle() {}
  // A hook that only the MusicCaption gives a meaning; the FrameLoop never calls it.
  virtual bool reset() { return false; }
  // The class name, as the harness's event log and dumps show it ("TitleTask").
  virtual const char* name() const = 0;

  // Decorations (banners, cut-ins) never take the input focus.
  bool overlay = false;
  // A Task that lives only as long as another: the TaskList destroys it with its owner
  // (a game's banners and results end with their game). Null: it ends on its own.
  const Task* owner = nullptr;
};
