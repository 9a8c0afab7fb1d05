// Turning the quotes the readers put into the holdings table into rows of
// table kurs: no quote from the future, at most the newest one per holding
// and calendar day.
#pragma once

namespace zintra {

struct App;

// Stores the quote fields of holdings 1..AktienAnzahl.
void StoreKurse(App& app);

}  // namespace zintra
