#pragma once

class QLayout;

// Indents a list row by its tree level: from level 1 on, the left margin becomes
// level × 20 + 9 pixels and the other margins stay; lower levels keep the form's.
void IndentRow(QLayout *rowLayout, int level);
