// The resorts (clubs) that own the courses: the resort table RESTU (also the
// resort lookup of the course table and the player form), the resort form
// RESFE, the quick resort lookup RESTUQK, the update notice RESSO that the
// quick lookups show instead of a form, and RESRIRP, which deletes a deleted
// resort's courses.
#pragma once

#include "data/app.h"

namespace ui {
class Browse;
}

namespace screens {

// Update mode with GLO.ACTION 0, lookup mode with 4 (then 0 when a resort was
// chosen, which is in the buffer).
void RESTU(data::App& app);
// Adds, changes or deletes the resort in the buffer for GLO.ACTION 1, 2, 3.
void RESFE(data::App& app);
// Lookup mode only: GLO.ACTION 0 with the chosen resort in the buffer, else 4.
void RESTUQK(data::App& app);
// Tells that resorts and courses are made through their own menu items. It
// stays up until a key is pressed; that key then reaches the screen below.
void RESSO(data::App& app);
// Deletes every course of the resort COU.RESORTNO; false when Esc or
// Ctrl-Esc between two courses gave the deletion up (the resort's delete
// then keeps everything, as it is one transaction).
bool RESRIRP(data::App& app);

// What the quick lookups do besides choosing: Ctrl-Enter and Del show RESSO
// and change nothing, Ins does nothing; an empty list waits for Esc.
void quickLookupKeys(data::App& app, ui::Browse& table);

}  // namespace screens
