// Each month from 2017-08 to 2018-03 as its own step behind the gate of its month.

#include "database/migrations/passos_mensais_2017_2018.h"

#include "database/updater/registro_atualizacao.h"

namespace zx {

// Adding a month means adding one row. The name and the function in a row must belong together,
// since nothing checks one against the other.
void registra_passos_mensais_2017_08_a_2018_03(RegistroAtualizacao& registro) {
    const struct {
        int ano, mes;
        const char* nome;
        void (*executa)(MotorAtualizacao&);
    } passos[] = {
        {2017, 8, "atualiza_banco_2017_08", atualiza_banco_2017_08},
        {2017, 9, "atualiza_banco_2017_09", atualiza_banco_2017_09},
        {2017, 10, "atualiza_banco_2017_10", atualiza_banco_2017_10},
        {2017, 11, "atualiza_banco_2017_11", atualiza_banco_2017_11},
        {2017, 12, "atualiza_banco_2017_12", atualiza_banco_2017_12},
        {2018, 1, "atualiza_banco_2018_01", atualiza_banco_2018_01},
        {2018, 2, "atualiza_banco_2018_02", atualiza_banco_2018_02},
        {2018, 3, "atualiza_banco_2018_03", atualiza_banco_2018_03},
    };
    // Every month gets place 1, so the last row becomes {2018, 3, 1, "atualiza_banco_2018_03",
    // ...}. The name is copied into a QString and the functions are static code, so no entry
    // depends on this local table after the return.
    for (const auto& p : passos) {
        registro.registra_passo({p.ano, p.mes, 1, QString::fromLatin1(p.nome), p.executa});
    }
}

}  // namespace zx
