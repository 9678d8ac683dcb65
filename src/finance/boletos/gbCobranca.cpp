#include "finance/boletos/gbCobranca.h"
