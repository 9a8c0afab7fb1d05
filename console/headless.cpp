/*
 * A console back end held in memory: keys come from a queue filled in advance, and frames, printed
 * lines, beeps and sleeps are recorded for later queries. One mutex guards the shared state, and
 * the queries return copies, so a frame fetched earlier does not change with the next Draw. The
 * mutex is not recursive; methods built on other locking methods, such as Interactive, therefore
 * take no lock themselves.
 */
#include "console/headless.h"

#include <tuple>

#include "console/terminal_print.h"

namespace zintra {

using Lock = std::lock_guard<std::mutex>;

HeadlessBackend::HeadlessBackend(int width, int height, bool printToStdout)
    : width_(width), height_(height), printToStdout_(printToStdout) {}

void HeadlessBackend::PushKey(Key key) {
  Lock lock(mutex_);
  keys_.push_back(key);
}

void HeadlessBackend::PushKeys(std::initializer_list<Key> keys) {
  Lock lock(mutex_);
  keys_.insert(keys_.end(), keys);
}

void HeadlessBackend::PushText(std::string_view cp850) {
  Lock lock(mutex_);
  for (char c : cp850) keys_.push_back(CharKey(static_cast<uint8_t>(c)));
}

// Key and size are queued under one lock, so resizes keep the same order in both queues.
void HeadlessBackend::PushResize(int width, int height) {
  Lock lock(mutex_);
  keys_.push_back(ResizeKey());
  sizes_.emplace_back(width, height);
}

int HeadlessBackend::Width() const {
  Lock lock(mutex_);
  return width_;
}

int HeadlessBackend::Height() const {
  Lock lock(mutex_);
  return height_;
}

size_t HeadlessBackend::KeysLeft() const {
  Lock lock(mutex_);
  return keys_.size();
}

void HeadlessBackend::Draw(const std::vector<Cell>& cells, const CursorState& cursor) {
  Lock lock(mutex_);
  drawnCells_ = cells;
  drawnCursor_ = cursor;
  ++draws_;
}

std::vector<Cell> HeadlessBackend::DrawnCells() const {
  Lock lock(mutex_);
  return drawnCells_;
}

CursorState HeadlessBackend::DrawnCursor() const {
  Lock lock(mutex_);
  return drawnCursor_;
}

int HeadlessBackend::Draws() const {
  Lock lock(mutex_);
  return draws_;
}

// n counts key requests from 0; a request that has not happened yet gives an empty frame.
std::vector<Cell> HeadlessBackend::ShownAtKey(size_t n) const {
  Lock lock(mutex_);
  return n < shownAtKey_.size() ? shownAtKey_[n] : std::vector<Cell>();
}

size_t HeadlessBackend::KeyRequests() const {
  Lock lock(mutex_);
  return shownAtKey_.size();
}

std::vector<std::string> HeadlessBackend::Printed() const {
  Lock lock(mutex_);
  return printed_;
}

int HeadlessBackend::Beeps() const {
  Lock lock(mutex_);
  return beeps_;
}

long HeadlessBackend::SleptMs() const {
  Lock lock(mutex_);
  return sleptMs_;
}

std::string HeadlessBackend::Clipboard() const {
  Lock lock(mutex_);
  return clipboard_;
}

void HeadlessBackend::SetClipboard(std::string cp850) {
  Lock lock(mutex_);
  clipboard_ = std::move(cp850);
}

// The timeout is ignored: with an empty queue it returns false at once. The frame is recorded
// before that check, so KeyRequests counts unanswered requests too.
bool HeadlessBackend::GetKey(Key& key, int) {
  Lock lock(mutex_);
  shownAtKey_.push_back(drawnCells_);
  if (keys_.empty()) return false;
  key = keys_.front();
  keys_.pop_front();
  // A resize takes effect only when its key is delivered; until then Width and Height report the
  // old size. A resize key without a queued size leaves both as they are.
  if (key == ResizeKey() && !sizes_.empty()) {
    std::tie(width_, height_) = sizes_.front();
    sizes_.pop_front();
  }
  return true;
}

// Goes to the front, so the next GetKey returns it ahead of the keys still queued.
void HeadlessBackend::PutBack(Key key) {
  Lock lock(mutex_);
  keys_.push_front(key);
}

bool HeadlessBackend::KeyWaiting() {
  Lock lock(mutex_);
  return !keys_.empty();
}

void HeadlessBackend::Beep() {
  Lock lock(mutex_);
  ++beeps_;
}

// Only adds up the time asked for and returns without waiting.
void HeadlessBackend::SleepMs(int ms) {
  Lock lock(mutex_);
  sleptMs_ += ms;
}

void HeadlessBackend::PrintLine(std::string_view cp850, uint8_t attr) {
  {
    // The inner block releases the mutex before the line goes to standard output, so slow output
    // does not hold up other callers.
    Lock lock(mutex_);
    printed_.emplace_back(cp850);
  }
  if (printToStdout_) PrintPlainLine(cp850, attr);
}

bool HeadlessBackend::Interactive() const { return KeysLeft() > 0; }

void HeadlessBackend::PutClipboard(std::string_view cp850) { SetClipboard(std::string(cp850)); }

std::string HeadlessBackend::GetClipboard() { return Clipboard(); }

std::unique_ptr<HeadlessBackend> MakeHeadlessBackend(int width, int height) {
  return std::make_unique<HeadlessBackend>(width, height);
}

// Null when the console runs on a different back end, so callers have to check the result.
HeadlessBackend* AsHeadless(Console& con) { return dynamic_cast<HeadlessBackend*>(&con.backend()); }

}  // namespace zintra
