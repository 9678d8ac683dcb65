#include "database/migrations/suporte_tecnico.h"

#include "common/metadados_banco.h"
#include "database/migrations/colunas_esquema_base.h"
#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QString>

namespace zx {
namespace suporte_tecnico {

// The table of the triggers a repair switched off, the sales orders' products total, volumes,
// instalments and test mark, the products' supplier references and volume numbers, and a
// label's document kind wide enough for "Nota Fiscal Venda".
void completa_suporte_tecnico(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    const QString gatilhos = QStringLiteral("CAD_GATILHO_DESLIGADO");
    if (!verifica_tabela_existe(m.principal(), gatilhos)) {
        for (const schema::Tabela& t : schema::definicaoBanco(schema::Banco::Dados)) {
            if (QString::fromStdString(t.nome) == gatilhos) {
                m.executa_comando_sql(QString::fromStdString(schema::ddlCriaTabela(t)));
            }
        }
    }
    adiciona_colunas_esquema_base(m, QStringLiteral("MOV_PEDIDO_VENDA"));
    // The supplier's and the complementary references, and the package number of a volume's
    // barcode, that the supplier-sheet tools write.
    adiciona_colunas_esquema_base(m, QStringLiteral("CAD_PRODUTO"));
    adiciona_colunas_esquema_base(m, QStringLiteral("CAD_IT_PRODUTO_CODIGO_BARRA"));
    const QString etiqueta = QStringLiteral("MOV_IT_RELAC_PRODUTO_ETIQUETA");
    const QString tipo = QStringLiteral("TIPO_DOCUMENTO");
    const int atual = obtem_tamanho_campo(m.principal(), tipo, etiqueta);
    if (atual > 0 && atual < 20) {
        m.altera_tipo_campo(tipo, etiqueta, QStringLiteral("VARCHAR"), QStringLiteral("20"));
    }
    m.confirma_alteracoes_pendentes();
}

}  // namespace suporte_tecnico

void registra_passo_suporte_tecnico(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only while something
    // is missing or narrow.
    registro.registra_passo({2019, 9, 101, QStringLiteral("completa_suporte_tecnico"),
                             suporte_tecnico::completa_suporte_tecnico});
}

}  // namespace zx
