/*
 * Moves states between two stacks, so that undoing pushes the current state for redoing and the
 * reverse; back() on an empty vector is undefined, so callers must ask CanUndo or CanRedo first.
 */
#include "host/editor/EditorHistory.h"

#include <utility>

void CEditorHistory::Record(EditorState before)
{
    m_undo.push_back(std::move(before));
    m_redo.clear();
}

EditorState CEditorHistory::Undo(EditorState current)
{
    EditorState back = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(std::move(current));
    return back;
}

EditorState CEditorHistory::Redo(EditorState current)
{
    EditorState forward = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back(std::move(current));
    return forward;
}

void CEditorHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
}
