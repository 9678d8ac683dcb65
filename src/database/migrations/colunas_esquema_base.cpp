/*
 * Brings one table up to the columns of its base-schema definition by walking that definition and
 * adding what the database lacks. A name the schema does not hold matches nothing and leaves the
 * database unchanged.
 */
#include "database/migrations/colunas_esquema_base.h"

#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"
#include "database/updater/motor_atualizacao.h"

#include <QString>

namespace zx {

void adiciona_colunas_esquema_base(MotorAtualizacao& m, const QString& tabela) {
    m.sem_resultado([&] {
        for (const schema::Tabela& t : schema::definicaoBanco(schema::Banco::Dados)) {
            if (QString::fromStdString(t.nome) != tabela) {
                continue;
            }
            for (const schema::Coluna& c : t.colunas) {
                const QString coluna = QString::fromStdString(c.nome);
                // Without a default the engine's own add call serves; it takes the column before
                // the table, the reverse of verifica_campo_existe. With one, the existence test
                // here keeps a rerun from adding the column twice.
                if (c.padrao.empty()) {
                    m.adiciona_campo_tabela(coluna, tabela, QString::fromStdString(c.tipo),
                                            QString(), QString(), QString());
                } else if (!m.verifica_campo_existe(tabela, coluna)) {
                    // The data file writes the default as SQL already.
                    m.executa_comando_sql(QStringLiteral("ALTER TABLE %1 ADD %2 %3 DEFAULT %4")
                                              .arg(tabela, coluna, QString::fromStdString(c.tipo),
                                                   QString::fromStdString(c.padrao)));
                }
            }
        }
    });
}

}  // namespace zx
