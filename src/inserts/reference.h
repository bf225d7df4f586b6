#pragma once
// The fixed texts of the insert menu: constants, densities, melting
// points and the four anthems.
#include <QList>
#include <QString>

struct FixedInsert {
    const char* name;    // the menu item
    const char* caption; // as shown
    const char* text;    // inserted exactly as written (UTF-8)
};

// In menu order.
const QList<FixedInsert>& constantInserts();    // "Постоянная"
const QList<FixedInsert>& densityInserts();     // "Плотность"
const QList<FixedInsert>& temperatureInserts(); // "Температура плавления"

// The anthem texts: lines ended by CR LF, an empty line between stanzas,
// the last line ended too.
QString gymnru();   // the national anthem of Russia
QString gymdsov();  // the anthem of the Soviet Union
QString gymnstud(); // Gaudeamus, the students' song, in Latin
QString gymnua();   // the national anthem of Ukraine
