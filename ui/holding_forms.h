// The two holding forms: buy or edit a holding, and sell (part of) one.
#pragma once

namespace zintra {

struct Session;

// pos 0 buys a new holding ("[Aktie kaufen]"), pos 1..AktienAnzahl edits that
// one ("[Aktie ändern]"). True exactly when a new holding was inserted.
bool EditAktie(Session& app, int pos);
// "[Aktie-Verkaufen]": true when the sale was saved.
bool SellAktie(Session& app, int pos);

}  // namespace zintra
