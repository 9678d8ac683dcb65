#include "database/server_logic/logica_servidor_fixture.h"
