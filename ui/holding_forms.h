// The two holding forms: buy or edit a holding, and sell (part of) one.
#pragma once

namespace zintra {

struct Session;

// "[Aktie kaufen]": true when a new holding was inserted.
bool BuyAktie(Session& app);
// "[Aktie ändern]" on holding pos (1..AktienAnzahl).
void EditAktie(Session& app, int pos);
// "[Aktie-Verkaufen]": true when the sale was saved.
bool SellAktie(Session& app, int pos);

}  // namespace zintra
