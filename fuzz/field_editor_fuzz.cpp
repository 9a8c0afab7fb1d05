// The field editor driven by random key sequences. Before each key and at the
// end: the cursor stands on a cell of the field, nothing outside the field
// has changed, the internal clipboard holds at most 80 characters; the
// returned text fits the field and ends in a valid terminator.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "console/field_editor.h"
#include "console/headless.h"
#include "console/screen.h"
#include "fuzz/fuzz_env.h"

using namespace zintra;
using zintra::fuzz::Check;

namespace {

constexpr int kWidth = 80, kHeight = 25;

// The headless back end, with a look at the console before each key.
class CheckingBackend final : public Backend {
 public:
  CheckingBackend() : inner_(kWidth, kHeight) {}
  HeadlessBackend& inner() { return inner_; }
  std::function<void()> beforeKey;

  int Width() const override { return inner_.Width(); }
  int Height() const override { return inner_.Height(); }
  void Enter() override { inner_.Enter(); }
  void Leave() override { inner_.Leave(); }
  void Draw(const std::vector<Cell>& cells, const CursorState& cursor) override {
    inner_.Draw(cells, cursor);
  }
  bool GetKey(Key& key, int pollMs) override {
    if (beforeKey) beforeKey();
    return inner_.GetKey(key, pollMs);
  }
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  void DiscardTypeAhead() override { inner_.DiscardTypeAhead(); }
  void Beep() override { inner_.Beep(); }
  void SleepMs(int ms) override { inner_.SleepMs(ms); }
  void PrintLine(std::string_view cp850, uint8_t attr) override { inner_.PrintLine(cp850, attr); }
  bool Interactive() const override { return inner_.Interactive(); }
  void PutClipboard(std::string_view cp850) override { inner_.PutClipboard(cp850); }
  std::string GetClipboard() override { return inner_.GetClipboard(); }

 private:
  HeadlessBackend inner_;
};

// Reads the input from the front; zeros once it is used up.
struct Input {
  const uint8_t* data;
  size_t size;
  uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::string Text(size_t n) {
    n = std::min(n, size);
    std::string s(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return s;
  }
};

// Two bytes per key, spread so that extended keys, control characters and
// typed characters are all frequent; any (ch, scan, mods) can come.
Key NextKey(Input& in) {
  const uint8_t kind = in.Byte(), value = in.Byte();
  const uint8_t mods = (kind >> 2) & 3;
  switch (kind & 3) {
    case 0: return Key{0, value, mods};
    case 1: return CharKey(value % 32);
    case 2: return Key{value, 0, mods};
    default: return CharKey(static_cast<uint8_t>(32 + value % 96));
  }
}

bool IsTerminator(char c) {
  return c == field_end::kNext || c == field_end::kEnter || c == field_end::kPrevious ||
         c == field_end::kEsc || c == field_end::kSave;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  const int length = 1 + in.Byte() % 79;
  const int x = 1 + in.Byte() % (kWidth + 1 - length);
  const int y = 1 + in.Byte() % kHeight;
  const uint8_t flags = in.Byte();
  const std::string initial = in.Text(in.Byte());
  const std::string clipboard = in.Text(in.Byte());

  auto owned = std::make_unique<CheckingBackend>();
  CheckingBackend& backend = *owned;
  Console con(std::move(owned));
  EditorState ed;
  ed.insertMode = flags & 1;
  ed.clipboard = clipboard.substr(0, 80);
  backend.inner().SetClipboard(clipboard);
  while (in.size > 0) backend.inner().PushKey(NextKey(in));

  for (int row = 1; row <= kHeight; ++row) {
    std::string pattern;
    for (int col = 1; col <= kWidth; ++col) pattern += static_cast<char>(33 + (col * 7 + row) % 90);
    con.WriteAt(1, row, pattern, 0x1F);
  }
  con.WriteAt(x, y, initial.substr(0, static_cast<size_t>(length)), 0x5F);
  auto rowText = [&](int row) { return con.ReadScreen(1, row, kWidth); };
  std::vector<std::string> before;
  for (int row = 1; row <= kHeight; ++row) before.push_back(rowText(row));
  const int windows = con.OpenWindows();

  // Characters only, and per key only the field's row (the editor writes
  // nowhere else): the whole screen after every key would slow the search.
  auto outsideUnchanged = [&](int row) {
    std::string now = rowText(row);
    std::string was = before[static_cast<size_t>(row - 1)];
    if (row == y) {
      now.erase(static_cast<size_t>(x - 1), static_cast<size_t>(length));
      was.erase(static_cast<size_t>(x - 1), static_cast<size_t>(length));
    }
    Check(now == was, "a cell outside the field changed");
  };
  backend.beforeKey = [&] {
    if (con.OpenWindows() != windows) return;  // the help window waits for its key
    const CursorState c = con.Cursor();
    Check(c.y == y && c.x >= x && c.x < x + length, "cursor outside the field");
    Check(c.visible, "cursor hidden while a key is awaited");
    Check(ed.clipboard.size() <= 80, "internal clipboard longer than 80");
    outsideUnchanged(y);
  };

  std::string result;
  bool ended = false;
  try {
    result = EditField(con, ed,
                       {.x = x, .y = y, .length = length, .attr = 0x0F, .helpAllowed = (flags & 2) != 0,
                        .helpAttr = 0x5F});
    ended = true;
  } catch (const NoMoreKeys&) {
  }
  backend.beforeKey = nullptr;
  Check(con.OpenWindows() == windows, "a window was left open");
  for (int row = 1; row <= kHeight; ++row) outsideUnchanged(row);
  if (!ended) return 0;

  Check(!result.empty() && IsTerminator(result.back()), "no valid terminator");
  const char terminator = result.back();
  result.pop_back();
  Check(result.size() <= static_cast<size_t>(length), "text longer than the field");
  const std::string shown = con.ReadScreen(x, y, length);
  Check(shown.compare(0, result.size(), result) == 0 &&
            shown.find_first_not_of(' ', result.size()) == std::string::npos &&
            (result.empty() || result.back() != ' '),
        "returned text is not the field without trailing blanks");
  Check(ed.FormLeave == (terminator == field_end::kEsc || terminator == field_end::kSave),
        "FormLeave does not match the terminator");
  Check(ed.FormSave == (terminator == field_end::kSave), "FormSave does not match the terminator");
  Check(!con.CursorVisible(), "cursor left visible");
  return 0;
}
