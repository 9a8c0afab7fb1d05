// Key sequences the fuzzer found: in a one-cell field, Backspace over a typed
// blank and ← after a typed character moved the cursor in front of the field,
// and the next character was written over the cell left of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/field_editor.h"
#include "support/headless_console.h"

namespace zintra {
namespace {

constexpr int kX = 10, kY = 5;

struct OneCellCase {
  const char* name;
  std::vector<Key> keys;
  std::string result;
};

void PrintTo(const OneCellCase& c, std::ostream* os) { *os << c.name; }

class FieldEditorOneCell : public ::testing::TestWithParam<OneCellCase> {};

TEST_P(FieldEditorOneCell, CursorAndTextStayInTheField) {
  const OneCellCase& c = GetParam();
  test::HeadlessConsole h;
  h.con.WriteAt(kX - 1, kY, "<a>", 0x1F);
  EditorState ed;
  for (Key k : c.keys) h.backend.PushKey(k);

  EXPECT_EQ(EditField(h.con, ed, {.x = kX, .y = kY, .length = 1, .attr = 0x0F, .helpAttr = 0x5F}), c.result);
  EXPECT_EQ(h.Text(kX - 1, kY, 3), "<" + c.result.substr(0, 1) + ">");
  EXPECT_EQ(h.con.CursorX(), kX);
  EXPECT_EQ(h.con.CursorY(), kY);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FieldEditorOneCell,
    ::testing::Values(
        OneCellCase{"BackspaceOverATypedBlank",
                    {CharKey(' '), CharKey(keys::kBackspace), CharKey('b'), CharKey(keys::kEnter)},
                    "b\r"},
        OneCellCase{"LeftAfterATypedCharacter",
                    {CharKey('k'), ExtKey(keys::kLeft), CharKey('z'), CharKey(keys::kEnter)},
                    "z\r"},
        OneCellCase{"LeftTwiceThenOverwrite",
                    {CharKey('k'), ExtKey(keys::kLeft), ExtKey(keys::kLeft), ExtKey(keys::kIns),
                     CharKey('y'), CharKey(keys::kEnter)},
                    "y\r"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zintra
