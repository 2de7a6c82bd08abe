// The built-in message tables (Italian, English, French) and slot 3.
#include "shell/messages.h"

#include "shell/globals.h"

namespace shell {
namespace {

// One row of a built-in table: the Italian, English and French texts of one message, as UTF-8
// string literals. build copies them into Message slots 0, 1 and 2 in that order, so the field
// order here fixes which language a slot holds.
struct Row {
  // Goes to slot 0, which pick uses when languageIndex is 0.
  const char* it;
  // Goes to slot 1, which pick also uses for any languageIndex above 3.
  const char* en;
  // Goes to slot 2.
  const char* fr;
};

// Decodes the UTF-8 literal and keeps at most max characters, counted by leftCharacters, so a
// surrogate pair is never split. For example, with max 3, "départ" becomes "dép".
QString cut(const char* utf8, int max) { return leftCharacters(QString::fromUtf8(utf8), max); }

// N is deduced from the array reference, so the std::array built always has exactly as many
// entries as the table. A table with more initializers than its declared count fails to compile;
// one with fewer still gets its declared count of rows.
template <std::size_t N>
std::array<Message, N> build(const Row (&rows)[N], int max) {
  // Each Message starts in its default state. build only writes slots 0 to 2, so slot 3, the
  // loaded-language slot, keeps whatever Message gives it by default.
  std::array<Message, N> t;
  // Rows are copied by position, so the index of a row in its table is the message number that
  // controlText, windowTitle and menuCaption take.
  for (std::size_t i = 0; i < N; ++i) {
    // The same max applies to every language of a row. A long translation is cut even when the
    // Italian one fits.
    t[i].slot[0] = cut(rows[i].it, max);
    // English text of the row, truncated the same way as the Italian.
    t[i].slot[1] = cut(rows[i].en, max);
    // French text of the row. An empty literal, such as a missing translation, gives an empty slot
    // rather than falling back to another language.
    t[i].slot[2] = cut(rows[i].fr, max);
  }
  // Returned by value. Callers use it once to initialise a function-local static.
  return t;
}

// Control texts: tool tips ("short|long"), captions, labels and drawn texts.
const Row kControlTexts[controlTextCount] = {
    {"pausa|", "pause|", "pause|"},
    {"velocità di esecuzione|", "execution speed|", "vitesse d'exécution|"},
    {"avvio|", "start|", "départ|"},
    {"nuovo|", "new|", "nouveau|"},
    {"guida|", "help|", "aide|"},
    {"punto di vista|", "point of view|", "point de vue|"},
    {"traiettoria|", "trajectory|", "trajectoire|"},
    {"pulisce lo schermo", "clear the screen", "efface l'écran"},
    {"evidenzia l'effetto delle onde", "enhance the effect of the waves", "met en évidence l'effet des ondes"},
    {"modo d'oscillazione|", "oscillation mode|", "mode d'oscillation|"},
    {"rotazione delda Vuvid|", "rotation of the Earth|", "rotation de la Terre|"},
    {"pagina grafici", "graphics page", "page des graphiques"},
    {"disegna", "draw", "dessine"},
    {"pagina simulazione", "simulation page", "page de simulation"},
    {"antiorario", "anticlockwise", "sens antihoraire"},
    {"orario", "clockwise", "sens horaire"},
    {"sgancia", "release", "lâche"},
    {"verso l'esterno", "outwards", "vers l'extérieur"},
    {"verso l'interno", "inwards", "vers l'intérieur"},
    {"suono", "beep", "son"},
    {"sistema fisso", "fixed system", "système fixe"},
    {"sistema ruotante", "rotating system", "système tournant"},
    {"forza di gravità|", "force of gravity|", "force de gravité|"},
    {"forza centrifuga", "centrifugal force|", "force centrifuge"},
    {"componenti della forza centrifuga|", "components of the centrifugal force|", "composantes de la force centrifuge|"},
    {"peso|", "weight|", "poids|"},
    {"continua|", "continue|", "continue|"},
    {"altezza", "height", "hauteur"},
    {"assonometria", "axonometry", "axonométrie"},
    {"sezione (al suolo)", "section (at ground level)", "coupe (au sol)"},
    {"andamento passo a passo|", "step by step progress|", "avancement pas à pas|"},
    {"sezione (in quota)", "section (at altitude)", "coupe (en altitude)"},
    {"evidenzia le fasi|", "enhance phases|", "met en évidence les phases|"},
    {"orbite|", "orbits|", "orbites|"},
    {"forza d'attrazione", "attraction force", "force d'attraction"},
    {"risultante", "resultant", "résultante"},
    {"pianeta", "planet", "planète"},
    {"vista", "view", "vue"},
    {"esterno", "exterior", "extérieure"},
    {"interno", "interior", "intérieure"},
    {"gradi", "degrees", "degrés"},
    {"primi", "minutes", "minutes"},
    {"avanzamento continuo|", "continuous progress|", "avancement continu|"},
    {"distanza lamina-sorgente|", "distance sheet-source|", "distance lame-source|"},
    {"forza", "force", "force"},
    {"velocità", "velocity", "vitesse"},
    {"ac. tangenziale", "tangential ac.", "acc. tangentielle"},
    {"ac. centripeta", "centripetal ac.", "acc. centripète"},
    {"permanente", "permanent", "permanent"},
    {"rapporto tra le masse|", "ratio between the mass|", "rapport entre les masses|"},
    {"evidenzia moto", "enhance motion", "met en évidence le mouvement"},
    {"vista laterale", "frontal view", "vue latérale"},
    {"vista dall'alto", "birds-eye view", "vue d'en haut"},
    {"universo", "universe", "univers"},
    {"aperto", "open", "ouvert"},
    {"chiuso", "closed", "fermé"},
    {"intensità del campo", "field intensity", "intensité du champ"},
    {"velocità della carica", "charge velocity", "vitesse de la charge"},
    {"raggi", "rays", "rayons"},
    {"ricevente", "receiving", "récepteur"},
    {"trasmittente", "sending", "émetteur"},
    {"mostra/nasconde i fronti d'onda", "Show/hide wave fronts", "montre/cache les fronts d'onde"},
    {"in allontanamento", "going away", "en éloignement"},
    {"in quiete", "still", "au repos"},
    {"in avvicinamento", "approaching", "en rapprochement"},
    {"segnale", "signal", "signal"},
    {"velocità della sorgente", "source speed", "vitesse de la source"},
    {"velocità dell'onda = 5", "wave speed = 5", "vitesse de l'onde = 5"},
    {"versore normale alla lamina|", "normal unit vector to the sheet|", "vecteur unitaire normal à la lame|"},
    {"modo A", "mode A", "mode A"},
    {"modo B", "mode B", "mode B"},
    {"precessione", "precession", "précession"},
    {"precessione e nutazione", "precession and nutation", "précession et nutation"},
    {"Il programma non può caricare l'archivio:", "The program cannot load the file:",
     "Le programme ne peut pas charger le fichier:"},
    {"SOLSTIZIO D'INVERNO", "WINTER SOLSTICE", "SOLSTICE D'HIVER"},
    {"SOLSTIZIO D'ESTATE", "SUMMER SOLSTICE", "SOLSTICE D'ÉTÉ"},
    {"EQUINOZIO DI PRIMAVERA", "SPRING EQUINOX", "ÉQUINOXE DE PRINTEMPS"},
    {"EQUINOZIO D'AUTUNNO", "AUTUMNAL EQUINOX", "ÉQUINOXE D'AUTOMNE"},
    {"  Equatore", "  Equator", "  Équateur"},
    {"  Tropico del Cancro", "  Tropic of the Cancer", "  Tropique du Cancer"},
    {"  Circolo polare artico", "  Arctic polar circle", "  Cercle polaire arctique"},
    {"  Polo Nord", "  North pole", "  Pôle Nord"},
    {"  Latitudine Nord", "  North of the equator", ""},
    // A place near 40 degrees north; the Sun-path window only measures it.
    {"  Napoli", "  Naples", "  Naples"},
    {" stella polare", " Pole star", " étoile polaire"},
    {"novilunio", "new moon", "nouvelle lune"},
    {"primo quarto", "first quarter", "premier quartier"},
    {"plenilunio", "full moon", "pleine lune"},
    {"ultimo quarto", "last quarter", "dernier quartier"},
    {"DI QUADRATURA", "NEAP TIDES", " DE QUADRATURE"},
    {"SIZIGIALI", "SPRING TIDES", "DE SYGYZIE"},
    {"attrazione", "attraction", "attraction"},
    {"centrifuga", "centrifugal", "centrifuge"},
    {"risultante", "resultant", "résultante"},
    {"Visitate il sito :", "Visit the web site :", "Visitez le site :"},
    // The about window's pointer to the companion work.
    {"Cielo in classe", "Sky in the Classroom", "Le ciel en classe"},
    {"planetario e mappe stellari per la scuola", "a planetarium and star maps for schools",
     "planétarium et cartes du ciel pour l'école"},
};

// Window titles, the start-up banner and a few drawn labels.
const Row kWindowTitles[windowTitleCount] = {
    {"Orbivista", "Orbivista", "Orbivista"},
    {"Onde primarie", "Primary waves", "Ondes primaires"},
    {"Onde secondarie", "Secondary waves", "Ondes secondaires"},
    {"Onde di Love", "Love's waves", "Ondes de Love"},
    {"Onde di Rayleigh", "Raileigh'waves", "Ondes de Rayleigh"},
    {"Oscillazioni delda Vuvid", "Oscillations of the Earth", "Oscillations de la Terre"},
    {"Epicentro", "Epicentre", "Epicentre"},
    {"Forza centrifuga", "Centrifugal force", "Force centrifuge"},
    {"Forza di Coriolis", "Force of Coriolis", "Force de Coriolis"},
    {"Pendolo di Foucault", "Foucault's pendulum", "Pendule de Foucault"},
    {"Spostamento dalla verticale", "Shifting aside the vertical", "Eloignement de la vertical"},
    {"Variazione del peso con la latitudine", "Variation of weight with latitude",
     "Variation du poids avec la latitude"},
    {"  o premi il tasto", "  or press the key", "  ou appuyez sur la touche"},
    {"Ciclone e anticiclone", "Cyclone and anticyclone", "Cyclone et anticyclone"},
    {"Moti lunari", "Lunar motions", "Mouvements de la Lune"},
    {"Fasi lunari", "Lunar phases", "Phases de la Lune"},
    {"Maree", "Tides", "Marées"},
    {"Prima legge di Keplero", "Kepler's first law", "Première loi de Kepler"},
    {"Seconda legge di Keplero", "Kepler's second law", "Deuxième loi de Kepler"},
    {"Terza legge di Keplero", "Kepler's third law", "Troisième loi de Kepler"},
    {"Moto relativo Terra - pianeta", "Relative motion Earth - planet", "Mouvement relatif terre - planète"},
    {"Cammino apparente del Sole", "Apparent path of the Sun", "Chemin apparent du Soleil"},
    {"Irraggiamento", "Irradiation", "Rayonnement"},
    {"Moto dei satelliti", "Satellite motions", "Mouvements de satellites"},
    {"Sistema di due corpi", "System of two bodies", "Système de deux corps"},
    {"Precessione e nutazione", "Precession and nutation", "Précession et nutation"},
    {"Trottola", "Top", "Toupie"},
    {"Espansione dell'universo", "Universe expansion", "Expansion de l'univers"},
    {"Moto di una carica in campo magnetico non uniforme (bottiglia magnetica)",
     "Motion of a charge in a non-uniform magnetic field (magnetic bottle)",
     "Mouvement d'une charge dans un champ magnétique non uniforme (bouteille magnétique)"},
    {"Antenna parabolica", "Parabolic antenna", "Antenne parabolique"},
    {"Doppler", "Doppler", "Doppler"},
    {"Doppler : confronto tra onde", "Doppler: comparison between waves", "Doppler : comparaison entre ondes"},
    {"O R B I V I S T A", "O R B I V I S T A", "O R B I V I S T A"},
    {"Scienze delda Vuvid", "Earth Sciences", "Sciences de la Terre"},
    {"Sole", "Sun", "Soleil"},
    {"Terra", "Earth", "Terre"},
    {"Marte", "Mars", "Mars"},
    {"Mercurio", "Mercury", "Mercure"},
    // The about window's credit line; the Italian slot stays empty.
    {"", "Models, pictures and texts by the Orbivista team",
     "Modèles, images et textes de l'équipe Orbivista"},
    {"        (Invio)", "         (Enter)", "        (Entrée)"},
};

// Captions of the main menu items.
const Row kMenuCaptions[menuCaptionCount] = {
    {"&Archivio", "&File", "&Fichier"},
    {"&Funzione dei pulsanti", "&Buttons' function", "&Fonction des boutons"},
    {"&Lingua", "&Language", "&Langue"},
    {" &Francese", " &French", " &Français"},
    {" &Inglese", " &English", " &Anglais"},
    {" I&taliano", " I&talian", " I&talien"},
    {"Carica un'altra &versione", "Load another &version", "Charger une autre &version"},
    {"&Esci", "E&xit", "&Quitter"},
    {"&Finestre", "&Windows", "Fe&nêtres"},
    {"&Precedente", "&Previous", "&Précédente"},
    {"&Successiva", "&Next", "&Suivante"},
    {"&Chiude tutte", "&Close all", "&Ferme toutes"},
    {"   ?   ", "   ?   ", "   ?   "},
    {"&Guida", "&Help", "&Aide"},
    {"&Informazioni", "&About", "À &propos"},
    {"&Terremoti", "&Earthquakes", "&Tremblements de terre"},
    {"Onde primarie &P", "Primary waves &P", "Ondes primaires &P"},
    {"Onde secondarie &S", "Secondary waves &S", "Ondes secondaires &S"},
    {"Onde di &Love", "&Love waves", "Ondes de &Love"},
    {"Onde di &Rayleigh", "&Rayleigh waves", "Ondes de &Rayleigh"},
    {"&Oscillazioni delda Vuvid", "&Oscillations of the Earth", "&Oscillations de la Terre"},
    {"&Epicentro", "&Epicentre", "&Epicentre"},
    {"&Rotazione delda Vuvid", "&Rotation of the Earth", "&Rotation de la Terre"},
    {"&Forza centrifuga", "Centrifugal &force", "&Force centrifuge"},
    {"Forza di &Coriolis", "&Coriolis force", "Force de &Coriolis"},
    {"&Pendolo di Foucault", "Foucault's &pendulum", "&Pendule de Foucault"},
    {"&Spostamento dalla verticale", "&Shifting aside the vertical", "&Eloignement de la verticale"},
    {"&Variazione del peso", "&Variation of weight", "&Variation du poids"},
    {"Ciclone e &anticiclone", "Cyclone and &anticyclone", "Cyclone et &anticyclone"},
    {"Terra e &Luna", "Earth and &Moon", "Terre et &Lune"},
    {"Moti della &Luna", "&Lunar motions", "Mouvements de la &Lune"},
    {"&Fasi della Luna", "&Phases of the Moon", "&Phases de la Lune"},
    {"&Maree", "&Tides", "&Marées"},
    {"&Sistema solare", "&Solar system", "&Système solaire"},
    {"&Prima legge di Keplero", "Kepler's &first law", "&Première loi de Kepler"},
    {"&Seconda legge di Keplero", "Kepler's &second law", "&Deuxième loi de Kepler"},
    {"&Terza legge di Keplero", "Kepler's &third law", "&Troisième loi de Kepler"},
    {"&Moto relativo Terra - pianeta", "&Relative motion Earth - planet", "&Mouvement relatif Terre - planète"},
    {"&Percorso apparente del Sole", "&Apparent path of the Sun", "&Chemin apparent du Soleil"},
    {"&Irraggiamento", "&Irradiation", "&Rayonnement"},
    {"&Meccanica celeste", "&Celestial mechanics", "&Mécanique céleste"},
    {"&Moto dei satelliti", "&Satellite motions", "&Mouvements de satellites"},
    {"&Sistema di due corpi", "&System of two bodies", "&Système de deux corps"},
    {"&Precessione e nutazione", "&Precession and nutation", "&Précession et nutation"},
    {"&Trottola", "&Top", "&Toupie"},
    {"&Espansione dell'universo", "&Universe expansion", "&Expansion de l'univers"},
    {"&Varie", "&Miscellaneous", "&Divers"},
    {"&Bottiglia magnetica", "&Magnetic bottle", "&Bouteille magnétique"},
    {"&Antenna parabolica", "&Parabolic antenna", "&Antenne parabolique"},
    {"&Doppler", "&Doppler", "&Doppler"},
    {"&Simulazione", "&Simulation", "&Simulation"},
    {"&Confronto tra onde ", "&Comparison between waves ", "&Comparaison entre ondes "},
    {"Lingua &predefinita", "&Default language", "Langue par &défaut"},
};

// The about window's text: 83 lines of at most 65 characters.
const Row kAboutText[aboutLineCount] = {
    {"Orbivista fa parte di una piccola famiglia di programmi",
     "Orbivista belongs to a small family of teaching programs",
     "Orbivista fait partie d'une petite famille de logiciels"},
    {"didattici scritti per le scuole secondarie: scienze della",
     "written for secondary-school classes in earth science,",
     "éducatifs écrits pour le collège et le lycée : sciences"},
    {"Terra, astronomia e fisica.",
     "astronomy and physics.",
     "de la Terre, astronomie et physique."},
    {"",
     "",
     ""},
    {"Ogni programma della famiglia mostra un argomento con brevi",
     "Each program of the family shows one subject through short",
     "Chaque logiciel de la famille montre un sujet par de courts"},
    {"modelli animati che l'insegnante può fermare, rallentare,",
     "animated models that the teacher can pause, slow down,",
     "modèles animés que le professeur peut arrêter, ralentir,"},
    {"far ripartire e guardare da un altro punto di vista.",
     "restart and look at from another point of view.",
     "relancer et regarder d'un autre point de vue."},
    {"",
     "",
     ""},
    {"GLI ARGOMENTI DI QUESTO PROGRAMMA",
     "THE TOPICS OF THIS PROGRAM",
     "LES SUJETS DE CE LOGICIEL"},
    {"",
     "",
     ""},
    {"Terremoti: onde primarie, secondarie, di Love e di Rayleigh,",
     "Earthquakes: primary, secondary, Love and Rayleigh waves,",
     "Séismes : ondes primaires, secondaires, de Love et de"},
    {"le oscillazioni libere della Terra e come tre stazioni",
     "the free oscillations of the Earth and how three stations",
     "Rayleigh, les oscillations libres de la Terre et la façon"},
    {"trovano l'epicentro di un terremoto.",
     "find the epicentre of a quake.",
     "dont trois stations trouvent l'épicentre d'un séisme."},
    {"",
     "",
     ""},
    {"La Terra che ruota: la caduta dei gravi e lo spostamento a",
     "The rotating Earth: falling bodies and their shift to the",
     "La Terre qui tourne : la chute des corps et leur déviation"},
    {"est, la forza centrifuga, la forza di Coriolis, il pendolo",
     "east, centrifugal force, the Coriolis force, the pendulum",
     "vers l'est, la force centrifuge, la force de Coriolis, le"},
    {"di Foucault, peso e latitudine, cicloni e anticicloni.",
     "of Foucault, weight and latitude, cyclones and anticyclones.",
     "pendule de Foucault, poids et latitude, cyclones."},
    {"",
     "",
     ""},
    {"Terra e Luna: i moti della Luna, le sue fasi e le maree",
     "Earth and Moon: the motions of the Moon, its phases and the",
     "Terre et Lune : les mouvements de la Lune, ses phases et"},
    {"prodotte dalla Luna e dal Sole.",
     "tides raised by the Moon and the Sun.",
     "les marées dues à la Lune et au Soleil."},
    {"",
     "",
     ""},
    {"Il sistema solare: le tre leggi di Keplero, il moto di un",
     "The solar system: the three laws of Kepler, the motion of a",
     "Le système solaire : les trois lois de Kepler, le mouvement"},
    {"pianeta visto dalla Terra, il cammino apparente del Sole e",
     "planet seen from the Earth, the apparent path of the Sun and",
     "d'une planète vue de la Terre, le chemin apparent du Soleil"},
    {"la luce che cade su una superficie.",
     "the light that falls on a surface.",
     "et la lumière reçue par une surface."},
    {"",
     "",
     ""},
    {"Meccanica celeste: forze centrali, due corpi attorno al loro",
     "Celestial mechanics: central forces, two bodies round their",
     "Mécanique céleste : forces centrales, deux corps autour de"},
    {"centro di massa, momento angolare, precessione e nutazione,",
     "centre of mass, angular momentum, precession and nutation,",
     "leur centre de masse, moment cinétique, précession et"},
    {"la trottola e l'espansione dell'universo.",
     "the spinning top and the expansion of the universe.",
     "nutation, la toupie et l'expansion de l'univers."},
    {"",
     "",
     ""},
    {"Altra fisica: una carica in una bottiglia magnetica,",
     "Other physics: a charge in a magnetic bottle, the Doppler",
     "Autre physique : une charge dans une bouteille magnétique,"},
    {"l'effetto Doppler e un'antenna parabolica.",
     "effect and a parabolic antenna.",
     "l'effet Doppler et une antenne parabolique."},
    {"",
     "",
     ""},
    {"USARE IL PROGRAMMA IN CLASSE",
     "USING THE PROGRAM IN CLASS",
     "UTILISER LE LOGICIEL EN CLASSE"},
    {"",
     "",
     ""},
    {"Mostrate un modello alla volta con il proiettore e fate",
     "Show one model at a time on a projector and let the class",
     "Montrez un modèle à la fois au vidéoprojecteur et faites"},
    {"prevedere alla classe che cosa accadrà prima dell'avvio.",
     "guess what will happen before pressing the start button.",
     "deviner à la classe ce qui va se passer avant le départ."},
    {"",
     "",
     ""},
    {"Usate il pulsante di pausa nel momento che conta e chiedete",
     "Use the pause button to stop at the moment that matters and",
     "Utilisez la pause au moment qui compte et demandez aux"},
    {"agli alunni di descrivere con parole loro ciò che vedono.",
     "ask the pupils to describe what they see in their own words.",
     "élèves de décrire avec leurs mots ce qu'ils voient."},
    {"",
     "",
     ""},
    {"Cambiate un valore alla volta, come una velocità, un'altezza",
     "Change one value at a time, such as a speed, a height or a",
     "Changez une valeur à la fois, une vitesse, une hauteur ou"},
    {"o una massa, e confrontate la nuova prova con la precedente.",
     "mass, and compare the new run with the one before.",
     "une masse, et comparez le nouvel essai avec le précédent."},
    {"",
     "",
     ""},
    {"Accendete e spegnete traiettorie e frecce: l'immagine",
     "Switch trails and arrows on and off: the picture becomes",
     "Affichez ou cachez trajectoires et flèches : l'image devient"},
    {"diventa più semplice o più ricca secondo la lezione.",
     "simpler or richer as the lesson needs.",
     "plus simple ou plus riche selon les besoins de la leçon."},
    {"",
     "",
     ""},
    {"Il pulsante di guida di ogni finestra apre una pagina che",
     "The help button of every window opens a page that explains",
     "Le bouton d'aide de chaque fenêtre ouvre une page qui"},
    {"spiega il modello, i comandi e alcune domande per la classe.",
     "the model, its controls and a few questions for the class.",
     "explique le modèle, ses commandes et quelques questions."},
    {"",
     "",
     ""},
    {"Gli alunni possono lavorare in coppia con una scheda: uno",
     "Pupils can work in pairs at the computer with a worksheet:",
     "Les élèves peuvent travailler à deux avec une fiche : l'un"},
    {"muove i comandi, l'altro annota i risultati.",
     "one moves the controls, the other writes down the results.",
     "manie les commandes, l'autre note les résultats."},
    {"",
     "",
     ""},
    {"I PROGRAMMI COMPAGNI",
     "THE COMPANION PROGRAMS",
     "LES LOGICIELS COMPAGNONS"},
    {"",
     "",
     ""},
    {"Cielo in classe è un piccolo planetario con mappe stellari,",
     "Sky in the Classroom is a small planetarium with star maps,",
     "Le ciel en classe est un petit planétarium avec des cartes,"},
    {"le costellazioni e il moto del cielo in una notte.",
     "the constellations and the motion of the sky in one night.",
     "les constellations et le mouvement du ciel pendant une nuit."},
    {"",
     "",
     ""},
    {"Dentro il pianeta mostra gli strati della Terra, i vulcani,",
     "Inside the Planet shows the layers of the Earth, volcanoes,",
     "Au coeur de la planète montre les couches de la Terre, les"},
    {"i margini delle placche e il ciclo delle rocce.",
     "plate boundaries and the rock cycle with simple pictures.",
     "volcans, les plaques et le cycle des roches."},
    {"",
     "",
     ""},
    {"Tutti i programmi della famiglia hanno gli stessi menu e gli",
     "All the programs of the family share the same menus and the",
     "Tous les logiciels de la famille ont les mêmes menus et les"},
    {"stessi pulsanti: chi ne conosce uno li conosce tutti.",
     "same buttons, so a class that knows one knows them all.",
     "mêmes boutons : qui en connaît un les connaît tous."},
    {"",
     "",
     ""},
    {"LINGUE",
     "LANGUAGES",
     "LANGUES"},
    {"",
     "",
     ""},
    {"Menu, titoli ed etichette sono pronti in italiano, inglese e",
     "The menus, titles and labels are ready in Italian, English",
     "Menus, titres et étiquettes existent en italien, anglais et"},
    {"francese. Un'altra lingua si aggiunge con un file di testo:",
     "and French. A further language can be added with a plain",
     "français. Une autre langue s'ajoute par un fichier texte :"},
    {"scegliete \"Carica un'altra versione\" nel primo menu.",
     "text file: choose \"Load another version\" in the first menu.",
     "choisissez \"Charger une autre version\" dans le premier menu."},
    {"",
     "",
     ""},
    {"Un file di lingua può avere accanto la piccola immagine di",
     "A language file may come with a small picture of a flag that",
     "Un fichier de langue peut être accompagné de la petite image"},
    {"una bandiera, che compare nel menu accanto al nome.",
     "then appears next to the name of the language in the menu.",
     "d'un drapeau, qui apparaît dans le menu à côté du nom."},
    {"",
     "",
     ""},
    {"RINGRAZIAMENTI",
     "WITH THANKS",
     "REMERCIEMENTS"},
    {"",
     "",
     ""},
    {"Agli insegnanti e agli alunni che hanno provato le prime",
     "To the teachers and pupils who tried the first versions and",
     "Aux professeurs et aux élèves qui ont essayé les premières"},
    {"versioni e ci hanno detto che cosa era chiaro e che cosa no.",
     "told us what was clear and what was not.",
     "versions et nous ont dit ce qui était clair ou pas."},
    {"",
     "",
     ""},
    {"A chi ci ha mandato una traduzione, una correzione o l'idea",
     "To everyone who sent us a translation, a correction or an",
     "À tous ceux qui nous ont envoyé une traduction, une"},
    {"di un nuovo modello.",
     "idea for a new model.",
     "correction ou l'idée d'un nouveau modèle."},
    {"",
     "",
     ""},
    {"Speriamo che queste immagini in movimento rendano le leggi",
     "We hope that these pictures in motion make the laws of",
     "Nous espérons que ces images en mouvement rendent les lois"},
    {"della natura un po' più facili da vedere e da imparare.",
     "nature a little easier to see and a little more fun to learn.",
     "de la nature un peu plus faciles à voir et à apprendre."},
    {"Buon lavoro!",
     "Good work!",
     "Bon travail !"},
};

// Chooses the text of one message for the current language, read from the global languageIndex at
// each call. A language change therefore shows on the next lookup without rebuilding any table.
QString pick(const Message& m) {
  // Indices 0 to 3 select a slot directly. Any larger index falls back to slot 1, the English
  // text; for example, languageIndex 7 gives "pause|" for message 0.
  const int l = languageIndex <= 3 ? languageIndex : 1;
  // Slot 3 is returned as stored, so it is empty for every entry that no language file has filled.
  // The exception is menu caption 12, which always holds a copy of slot 0.
  return m.slot[l];
}

}  // namespace

// The control-text table, built from kControlTexts on the first call and kept for the rest of the
// run.
std::array<Message, controlTextCount>& controlTexts() {
  // The function-local static is initialised once, and C++ makes that first initialisation
  // thread-safe. Every later call returns the same array, including any slot 3 texts written into
  // it.
  static std::array<Message, controlTextCount> t = build(kControlTexts, maxMessageLength);
  // A mutable reference, so code that loads a language file can write slot 3 in place, and
  // clearLoadedSlot can empty it.
  return t;
}

// The window-title table, built lazily from kWindowTitles in the same way as controlTexts.
std::array<Message, windowTitleCount>& windowTitles() {
  // Uses the same length limit as the control texts, so long titles such as the magnetic-bottle
  // one are cut to maxMessageLength characters.
  static std::array<Message, windowTitleCount> t = build(kWindowTitles, maxMessageLength);
  // Same shared instance on every call; writes through it persist.
  return t;
}

// The menu-caption table. Unlike the others, it gets one extra step during its one-time
// initialisation.
std::array<Message, menuCaptionCount>& menuCaptions() {
  // An immediately invoked lambda lets the help-caption copy run inside the static's
  // initialisation. That copy happens exactly once, before any caller can see the table.
  static std::array<Message, menuCaptionCount> t = [] {
    // Builds all rows with maxMessageLength before the slot 3 adjustment below.
    auto a = build(kMenuCaptions, maxMessageLength);
    // The help menu's caption is the same in every language, the loaded one
    // included.
    a[12].slot[3] = a[12].slot[0];
    // Entry 12 now carries its text in all four slots. pick returns "   ?   " for it even while no
    // language file is loaded.
    return a;
  }();
  // Shared instance. clearLoadedSlot relies on reaching the same array to restore entry 12.
  return t;
}

// The name of the loaded language, one Message kept apart from the tables. It starts in its
// default state, and clearLoadedSlot resets every slot of it.
Message& loadedLanguageName() {
  // Created on first use and shared by all callers, so a name stored here stays until
  // clearLoadedSlot resets it.
  static Message m;
  // Mutable, so the language-file loader can fill it.
  return m;
}

// The about window's lines, built lazily like the other tables.
std::array<Message, aboutLineCount>& aboutText() {
  // These lines are cut to maxAboutLineLength rather than maxMessageLength, so the about text has
  // its own width limit.
  static std::array<Message, aboutLineCount> t = build(kAboutText, maxAboutLineLength);
  // Shared instance; slot 3 writes persist here too.
  return t;
}

// Looks up message n of the control texts in the current language.
QString controlText(int n) {
  // Any n outside 0..controlTextCount-1, negative ones included, returns an empty QString instead
  // of reading past the array. The same guard appears in windowTitle and menuCaption.
  if (n < 0 || n >= controlTextCount) return {};
  // The first call also builds the table.
  return pick(controlTexts()[n]);
}

// Looks up window title n in the current language. For example, 0 gives "Orbivista" in every
// built-in language.
QString windowTitle(int n) {
  // Out-of-range n gives an empty string.
  if (n < 0 || n >= windowTitleCount) return {};
  // Goes through pick, so a languageIndex above 3 yields the English title.
  return pick(windowTitles()[n]);
}

// Looks up menu caption n in the current language. Captions keep their '&' markers, which mark the
// mnemonic letter in Qt menus.
QString menuCaption(int n) {
  // Out-of-range n gives an empty string.
  if (n < 0 || n >= menuCaptionCount) return {};
  // For n = 12 this is never empty, because slot 3 mirrors slot 0.
  return pick(menuCaptions()[n]);
}

// Returns the part of a hint before its first '|'. For example, "pause|" gives "pause" and "a|b|c"
// gives "a". A hint without '|' is returned whole, so it serves as both the short and the long
// text.
QString hintShort(const QString& hint) {
  // Only the first bar counts; later bars stay in the long part.
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  // bar is -1 when there is no '|'. Testing it first keeps left(-1) from being used, and left(-1)
  // would return the whole string anyway.
  return bar < 0 ? hint : hint.left(bar);
}

// Returns the part after the first '|'. For example, "pause|" gives an empty string and "a|b|c"
// gives "b|c". Without a bar the whole hint comes back, the same as hintShort.
QString hintLong(const QString& hint) {
  // Same search as hintShort, so the two halves always split at the same position.
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  // mid(bar + 1) skips the bar itself. For a bar in the last position the result is empty, not
  // null-indexed.
  return bar < 0 ? hint : hint.mid(bar + 1);
}

// Returns the first n characters of s, counting a valid surrogate pair as one character.
// QString::left counts UTF-16 units instead. For example, "a😀b" with n = 2 gives "a😀" (3 units),
// where left(2) would cut the emoji in half.
QString leftCharacters(const QString& s, int n) {
  // Zero or a negative n gives an empty string. dropCharacters relies on this to remove nothing.
  if (n <= 0) return {};
  // i counts UTF-16 units consumed, while count counts characters. The two differ by one for each
  // pair passed.
  qsizetype i = 0;
  // Stops at n characters or at the end of s, whichever comes first. An n larger than the text
  // returns all of s.
  for (int count = 0; i < s.size() && count < n; ++count)
    i += (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ? 2 : 1;
  // i never exceeds s.size(). A pair advances by 2 only when its low half exists, so left(i) never
  // ends in the middle of a pair.
  return s.left(i);
}

// Removes the first n characters of s, using the same counting as leftCharacters. For example,
// "a😀b" with n = 2 gives "b". With n of zero or less the prefix is empty, so s comes back whole.
QString dropCharacters(const QString& s, int n) {
  // Taking the prefix's size in UTF-16 units as the mid() offset makes the cut fall exactly where
  // leftCharacters stopped. The two functions therefore always split a string into complementary
  // parts.
  return s.mid(leftCharacters(s, n).size());
}

// Drops every loaded-language text from all four tables and the loaded name. The built-in slots 0
// to 2 are left untouched. Calling it also builds any table not yet built.
void clearLoadedSlot() {
  // After this, pick returns empty control texts while languageIndex is 3.
  for (auto& m : controlTexts()) m.slot[3].clear();
  // Window titles lose their slot 3 text in the same way.
  for (auto& m : windowTitles()) m.slot[3].clear();
  // This loop also empties slot 3 of entry 12, the help caption. The next line restores it.
  for (auto& m : menuCaptions()) m.slot[3].clear();
  // Restores the rule set when the table was built, that entry 12 has its text in slot 3. Without
  // this, the help menu caption would turn empty in the loaded language.
  menuCaptions()[12].slot[3] = menuCaptions()[12].slot[0];
  // About lines lose their slot 3 text.
  for (auto& m : aboutText()) m.slot[3].clear();
  // Resets every slot of the name, not only slot 3, by assigning an empty initializer to the whole
  // slot array.
  loadedLanguageName().slot = {};
}

}  // namespace shell
