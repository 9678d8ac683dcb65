// A fresh database gets CAD_EMPRESA.REGIME_TRIBUTARIO_NOTA_VENDA from the base schema, so the
// older step that added the column together with its foreign key skips it: the key comes from
// here. Databases that kept the column as text are left as they are (Firebird does not turn a
// text column into an integer, and their rows may hold texts no regime has).

#include "database/migrations/chave_regime_tributario.h"

#include "common/metadados_banco.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {

void adiciona_chave_regime_tributario(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    const QString empresa = QStringLiteral("CAD_EMPRESA"), regime = QStringLiteral("CAD_REGIME_TRIBUTARIO");
    if (!verifica_tabela_existe(m.principal(), regime) ||
        obtem_tipo_campo(m.principal(), empresa, QStringLiteral("REGIME_TRIBUTARIO_NOTA_VENDA")) !=
            QLatin1String("Integer") ||
        !obtem_chave_estrangeira_tabela(m.principal(), empresa, regime).isEmpty()) {
        return;
    }
    m.adiciona_chave_estrangeira(QStringLiteral("REGIME_TRIBUTARIO_NOTA_VENDA"), empresa,
                                 QStringLiteral("CADASTRO"), regime);
}

void registra_passo_chave_regime_tributario(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only where the key lacks.
    registro.registra_passo({2019, 9, 3, QStringLiteral("adiciona_chave_regime_tributario"),
                             adiciona_chave_regime_tributario});
}

}  // namespace zx
