// The editor's undo and redo: each step is the record the object stored before a change, with the
// breakpoint the editor showed then.
#pragma once

#include "platform/Types.h"

#include <vector>

struct EditorState {
    std::vector<BYTE> record;
    int breakpoint { 0 };  // row of kEditorBreakpoints
};

class CEditorHistory {
public:
    // A change was made; before is the state it was made from. Whatever was undone can no longer be redone.
    void Record(EditorState before);
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // The state to go back (or forward) to; current is kept for the way back.
    EditorState Undo(EditorState current);
    EditorState Redo(EditorState current);
    void Clear();

private:
    std::vector<EditorState> m_undo;
    std::vector<EditorState> m_redo;
};
