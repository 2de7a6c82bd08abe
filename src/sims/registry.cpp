// The table of all thirty-one simulations. A window that exists in the code
// has its factory here; the others stay closed (their menu items disabled).
#include "frame/registry.h"

#include "frame/simwindow.h"

namespace frame {
// Factories of the built simulations (each defined in its module).
SimWindow* createTcaduta();
// Each of these six create functions is the factory of exactly one row below; every other row uses
// notBuilt, so only these six windows can be constructed through the table.
SimWindow* createTondep();
SimWindow* createTfaslun();
SimWindow* createTkuno();
SimWindow* createTfcen();
SimWindow* createTdopsimul();
}  // namespace frame

namespace {

// Flip a factory from nullptr to its create function once the module exists.
constexpr frame::SimWindow* (*notBuilt)() = nullptr;

// Rows are listed in order of their index column, so row i sits at position i. The timer, start,
// speed and position columns agree with what the windows themselves set up: Tdopsimul has timer
// "tempo" at 100 and trackbar "andamento" at position 100, and Tcaduta starts its cadenza trackbar
// at 90. Row 28 is the only one with an empty menu entry and a help value of -1.
const frame::SimInfo table[] = {
    // index class module subsystem menu help title timer start speed position enabled factory
    {0, "Tcammin", "camsole", "solar_system", "G5", 135, 21, "tempo", 90, "cadenza", 90, false, notBuilt},
    {1, "Tfcen", "centrali", "celestial", "H1", 141, 23, "tempo", 90, "cadenza", 110, true, frame::createTfcen},
    {2, "Tcenfuga", "centrifuga", "rotation", "E1", 111, 7, "tempo", 90, "cadenza", 90, false, notBuilt},
    {3, "Tduec", "corpi", "celestial", "H2", 142, 24, "tempo", 90, "cadenza", 110, false, notBuilt},
    {4, "Tdop", "doppler", "misc", "I32", 151, 31, "tempo", 90, "cadenza", 110, true, notBuilt},
    {5, "Tepice1", "epicentro1", "seismology", "D6", 106, 6, "tempo", 90, "cadenza", 90, true, notBuilt},
    {6, "Tfaslun", "fasilun", "earth_moon", "F2", 122, 15, "tempo", 90, "cadenza", 90, true, frame::createTfaslun},
    {7, "Tferre", "ferrel", "rotation", "E2", 112, 8, "tempo", 90, "cadenza", 90, true, notBuilt},
    {8, "Tpendol", "foucault", "rotation", "E3", 113, 9, "tempo", 90, "cadenza", 90, true, notBuilt},
    {9, "Tcaduta", "gravi", "rotation", "E4", 114, 10, "tempo", 90, "cadenza", 90, false, frame::createTcaduta},
    {10, "Tondel", "love", "seismology", "D3", 103, 3, "tempo", 100, "cadenza", 120, false, notBuilt},
    {11, "Tbotmagne", "magvar", "misc", "I1", 153, 28, "cadenza", 80, "velo", 120, true, notBuilt},
    {12, "Tmarea", "maree", "earth_moon", "F3", 123, 16, "tempo", 90, "cadenza", 90, true, notBuilt},
    {13, "Tmotlun", "motilunar", "earth_moon", "F1", 121, 14, "tempo", 90, "cadenza", 90, false, notBuilt},
    {14, "Toscilla", "oscillazioneb", "seismology", "D5", 105, 5, "tempo", 90, "cadenza", 90, false, notBuilt},
    {15, "Tvarpeso", "peso", "rotation", "E5", 115, 11, "tempo", 5, "", 0, true, notBuilt},
    {16, "Tkuno", "pkeplero", "solar_system", "G1", 131, 17, "tempo", 80, "cadenza", 120, true, frame::createTkuno},
    {17, "Tprecter", "preces", "celestial", "H3", 143, 25, "cadenza", 5, "velo", 90, true, notBuilt},
    {18, "Tondep", "primarie", "seismology", "D1", 101, 1, "tempo", 100, "cadenza", 100, false, frame::createTondep},
    {19, "Tonder", "raylei", "seismology", "D4", 104, 4, "tempo", 100, "cadenza", 100, false, notBuilt},
    {20, "Tondes", "secondarie", "seismology", "D2", 102, 2, "tempo", 150, "cadenza", 50, false, notBuilt},
    {21, "Tdopsimul", "simuldopbis", "misc", "I31", 152, 30, "tempo", 100, "andamento", 100, false, frame::createTdopsimul},
    {22, "Tkdue", "skeplero", "solar_system", "G2", 132, 18, "tempo", 80, "cadenza", 120, true, notBuilt},
    {23, "Ttema", "temame", "solar_system", "G4", 134, 20, "tempo", 90, "cadenza", 110, false, notBuilt},
    {24, "Tktres", "tkeplero", "solar_system", "G3", 133, 19, "tempo", 90, "cadenza", 110, true, notBuilt},
    {25, "Tspins", "trottola", "celestial", "H4", 144, 26, "cadenza", 1, "velo", 90, true, notBuilt},
    {26, "Tunflusso", "flussol", "solar_system", "G6", 136, 22, "cadenza", 50, "velo", 150, false, notBuilt},
    {27, "Tespanduni", "espansione", "celestial", "H5", 145, 27, "cadenza", 100, "velo", 100, true, notBuilt},
    {28, "Tmomento", "duecorpiellit", "celestial", "", 145, -1, "cadenza", 30, "velo", 170, false, notBuilt},
    {29, "Tciclon", "ciclone", "rotation", "E6", 116, 13, "cadenza", 100, "velo", 100, false, notBuilt},
    {30, "Tsconcavo", "specparafronti", "misc", "I2", 154, 29, "tempo", 80, "andamento", 120, true, notBuilt},
};

}  // namespace

namespace frame {

// Returns the whole table, all 31 rows in index order, including the rows whose factory is null.
std::span<const SimInfo> simulations() { return table; }

const SimInfo* findSimulation(int index) {
  // Any index below 0 or at or above the row count yields nullptr. Because row i is stored at
  // position i, &table[index] is the row whose index column equals index; for example, 21 gives
  // the Tdopsimul row.
  if (index < 0 || index >= static_cast<int>(std::size(table))) return nullptr;
  return &table[index];
}

// Scans the rows in order and compares className exactly and case-sensitively against each row's
// class column. Every class name in the table is distinct, so at most one row can match.
const SimInfo* findSimulation(const QString& className) {
  for (const SimInfo& s : table)
    if (className == QLatin1String(s.className)) return &s;
  // Reached when no row carries that class name, including for an empty string.
  return nullptr;
}

}  // namespace frame
