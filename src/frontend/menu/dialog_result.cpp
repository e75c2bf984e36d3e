/*
 * Keeps the shared dialog answer, which is pending from program start.
 */
#include "frontend/menu/dialog_result.h"

namespace {

int answer = kDialogPending;

}  // namespace

int dialogResult() { return answer; }
void setDialogResult(int value) { answer = value; }
