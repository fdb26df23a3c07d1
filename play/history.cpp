#include "play/history.h"

#include <algorithm>

#include "play/options.h"
#include "play/score.h"

namespace play {
namespace {

constexpr std::uint16_t kFirstSlotOffset = static_cast<std::uint16_t>(offset::kHistoryRing);

void set_next_slot(GameState& state, int slot) {
  state.set_history_next(static_cast<std::uint16_t>(GameState::slot_offset(wrap_slot(slot))));
}

void store_score(GameState& state, int slot) {
  std::size_t at = GameState::slot_offset(slot) + kScoreInSlot;
  state.set_byte(at, state.score_units());
  state.set_byte(at + 1, state.score_tens());
  state.set_byte(at + 2, state.score_hundreds());
}

void restore_score(GameState& state, int slot) {
  std::size_t at = GameState::slot_offset(slot) + kScoreInSlot;
  state.set_score_units(state.byte(at));
  state.set_score_tens(state.byte(at + 1));
  state.set_score_hundreds(state.byte(at + 2));
}

}  // namespace

void clear_history(GameState& state) {
  for (int slot = 0; slot < kHistorySlots; ++slot) {
    state.set_byte(GameState::slot_offset(slot), kNotUndoPoint);
  }
  state.set_history_next(kFirstSlotOffset);
  state.set_undo_count(0);
}

bool is_undo_point(const GameState& state, int slot) {
  return (state.byte(GameState::slot_offset(slot)) & kNotUndoPoint) == 0;
}

int wrap_slot(int slot) {
  return (slot % kHistorySlots + kHistorySlots) % kHistorySlots;
}

bool names_cell_or_slot(const Shape& shape, std::size_t at) {
  if (at < offset::kBoard + static_cast<std::size_t>(shape.cell_count())) return true;
  return at >= offset::kReserve &&
         at < offset::kReserve + static_cast<std::size_t>(shape.traits().reserve_slots);
}

int next_slot(const GameState& state) {
  std::uint16_t next = state.history_next();
  if (next < kFirstSlotOffset || next >= offset::kHistoryNext) return 0;
  if ((next - kFirstSlotOffset) % kSlotSize != 0) return 0;
  return GameState::slot_index(next);
}

bool RecordWriter::append(const UndoEntry& entry) {
  if (entries_ == kEntriesPerSlot) return false;
  state_.set_undo_entry(slot_, entries_++, entry);
  return true;
}

void RecordWriter::close(int extra_entries) {
  if (!is_undo_point(state_, slot_)) state_.set_undo_count(state_.undo_count() + 1);
  state_.set_byte(GameState::slot_offset(slot_), static_cast<std::uint8_t>(extra_entries));
  store_score(state_, slot_);
  set_next_slot(state_, slot_ + 1);
}

UndoneStep undo_step(GameState& state, const Shape& shape) {
  UndoneStep step;
  if (state.undo_count() == 0) return step;
  state.set_undo_count(state.undo_count() - 1);
  int newest = wrap_slot(next_slot(state) - 1);
  set_next_slot(state, newest);
  restore_score(state, newest);
  if (state.option(kOptScore)) sync_gauges(state);

  std::size_t head = GameState::slot_offset(newest);
  std::uint8_t byte0 = state.byte(head);
  if ((byte0 & kNotUndoPoint) == 0) {
    step.kind = UndoneStep::Kind::kMove;
    state.set_byte(head, byte0 | kNotUndoPoint);
    int count = byte0 + 2;
    if (count > kEntriesPerSlot) count = kEntriesPerSlot;
    for (int i = 0; i < count; ++i) {
      UndoEntry entry = state.undo_entry(newest, i);
      std::uint8_t content = entry.content & kEntryContentBits;
      // Only a damaged record names something else; replaying it could reach anywhere.
      if (!names_cell_or_slot(shape, entry.cell_offset) || content > kLastColour) continue;
      state.set_byte(entry.cell_offset, content);
      step.entries[static_cast<std::size_t>(step.entry_count++)] = entry;
    }
    return step;
  }

  step.kind = UndoneStep::Kind::kSnapshot;
  int slots = shape.traits().snapshot_slots;
  int first = wrap_slot(newest - (slots - 1));
  for (int part = slots - 1; part >= 0; --part) {
    std::size_t from = GameState::slot_offset(wrap_slot(first + part));
    int begin = part * static_cast<int>(kSlotSize);
    int end = std::min(begin + static_cast<int>(kSlotSize), shape.cell_count());
    for (int cell = begin; cell < end; ++cell) {
      std::uint8_t colour = state.byte(from + static_cast<std::size_t>(cell - begin)) & kColourBits;
      state.set_cell(cell, colour > kLastColour ? 0 : colour);
    }
  }
  set_next_slot(state, first);
  state.set_byte(GameState::slot_offset(first), kNotUndoPoint);
  return step;
}

void write_snapshot(GameState& state, const Shape& shape) {
  int slots = shape.traits().snapshot_slots;
  int first = next_slot(state);
  for (int part = 0; part < slots; ++part) {
    int slot = wrap_slot(first + part);
    // The first slot becomes the snapshot's one undo point; the others stop being any.
    if (part == 0) {
      if (!is_undo_point(state, slot)) state.set_undo_count(state.undo_count() + 1);
    } else if (is_undo_point(state, slot)) {
      state.set_undo_count(state.undo_count() - 1);
    }
    std::size_t to = GameState::slot_offset(slot);
    int begin = part * static_cast<int>(kSlotSize);
    int end = std::min(begin + static_cast<int>(kSlotSize), shape.cell_count());
    for (int cell = begin; cell < end; ++cell) {
      state.set_byte(to + static_cast<std::size_t>(cell - begin), state.cell(cell));
    }
    if (part > 0) state.set_byte(to, state.byte(to) | kNotUndoPoint);
  }
  int last = wrap_slot(first + slots - 1);
  store_score(state, last);
  set_next_slot(state, last + 1);
}

}  // namespace play
