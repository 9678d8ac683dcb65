// The reader's tests once more, linked to the XML core built with the undefined-behaviour
// checks (a source of its own: leitor_test.cpp is compiled inside the other program's batch).
#include "leitor_test.cpp"
