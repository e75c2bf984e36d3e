#pragma once
// The answer of the newest message dialog, one value for the whole program: a creator polls
// it until it is no longer pending. It keeps its last value after the dialog is gone.
enum DialogAnswer : int {
  kDialogPending = 1,
  kDialogYes = 2,  // YES, or VULCAN in a message
  kDialogNo = 3,
};

int dialogResult();
void setDialogResult(int answer);
