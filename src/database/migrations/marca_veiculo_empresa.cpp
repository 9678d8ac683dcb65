// CAD_MARCA_VEICULO came keyed by CADASTRO alone, one list for every company, while the models,
// vehicles and service orders that show a brand join it by company. Installed databases get the
// company column: each brand goes to every company whose rows name it (a copy per company, same
// code), a brand nobody names to company 1. Keys that pointed at the brand by code alone follow
// it by company and code, and each company's generator starts above the codes it holds.
// A run stopped half-way is finished by the next one: the step acts until the key is the new one.

#include "database/migrations/marca_veiculo_empresa.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace zx {
namespace {

const QString kMarca = QStringLiteral("CAD_MARCA_VEICULO");

// Names read from the catalogue go into statements: only plain identifiers pass.
bool identificador(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    return re.match(nome).hasMatch();
}

QList<QStringList> consulta(db::Connection& c, const char* sql, const QStringList& parametros = {}) {
    db::Statement st(c, sql);
    for (int i = 0; i < parametros.size(); ++i) {
        st.param(i) = parametros[i];
    }
    st.execute();
    QList<QStringList> linhas;
    while (st.next()) {
        QStringList l;
        for (int i = 0; i < st.fieldCount(); ++i) {
            l << (st.field(i).isNull() ? QString() : st.field(i).asString().trimmed());
        }
        linhas << l;
    }
    st.close();
    return linhas;
}

QString colunas_chave_primaria(db::Connection& c) {
    const auto l = consulta(c,
                            "SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S2.RDB$FIELD_NAME "
                            "FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS S2 "
                            "ON S2.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE RC.RDB$RELATION_NAME = ? "
                            "AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S2.RDB$FIELD_POSITION) S",
                            {kMarca});
    return l.isEmpty() ? QString() : l[0].value(0);
}

// A foreign key to the brand by its code alone: its table, column and rules.
struct Referencia {
    QString restricao, tabela, coluna, ao_excluir, ao_alterar;
};

std::vector<Referencia> referencias(db::Connection& c) {
    std::vector<Referencia> r;
    for (const QStringList& l :
         consulta(c,
                  "SELECT RC.RDB$CONSTRAINT_NAME, RC.RDB$RELATION_NAME, "
                  "(SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM RDB$INDEX_SEGMENTS S "
                  " WHERE S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME), R.RDB$DELETE_RULE, R.RDB$UPDATE_RULE "
                  "FROM RDB$RELATION_CONSTRAINTS RC "
                  "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                  "JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                  "WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND U.RDB$RELATION_NAME = ? "
                  "AND U.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY 2, 1",
                  {kMarca})) {
        r.push_back({l[0], l[1], l[2], l[3], l[4]});
    }
    return r;
}

// Tables and columns whose rows name a brand together with their company: the keys to the
// brand, and any table of the company with a MARCA_VEICULO column.
std::vector<std::pair<QString, QString>> nomeadores(db::Connection& c, const std::vector<Referencia>& refs) {
    std::vector<std::pair<QString, QString>> n;
    const auto acrescenta = [&](const QString& tabela, const QString& coluna) {
        if (tabela != kMarca && identificador(tabela) && identificador(coluna) &&
            verifica_campo_existe(c, tabela, QStringLiteral("EMPRESA")) &&
            std::find(n.begin(), n.end(), std::make_pair(tabela, coluna)) == n.end()) {
            n.emplace_back(tabela, coluna);
        }
    };
    for (const Referencia& r : refs) {
        if (!r.coluna.contains(QLatin1Char(','))) {
            acrescenta(r.tabela, r.coluna);
        }
    }
    for (const QStringList& l : consulta(c,
                                         "SELECT RF.RDB$RELATION_NAME FROM RDB$RELATION_FIELDS RF "
                                         "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                                         "WHERE RF.RDB$FIELD_NAME = 'MARCA_VEICULO' AND R.RDB$VIEW_BLR IS NULL "
                                         "AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")) {
        acrescenta(l[0], QStringLiteral("MARCA_VEICULO"));
    }
    return n;
}

QString regra(const QString& quando, const QString& r) {
    return r == QLatin1String("CASCADE") || r == QLatin1String("SET NULL") || r == QLatin1String("SET DEFAULT")
               ? QStringLiteral(" ON ") + quando + QLatin1Char(' ') + r
               : QString();
}

}  // namespace

void separa_marca_veiculo_por_empresa(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    db::Connection& c = m.principal();
    if (!verifica_tabela_existe(c, kMarca) || colunas_chave_primaria(c) == QLatin1String("EMPRESA,CADASTRO")) {
        return;
    }
    const std::vector<Referencia> refs = referencias(c);
    const auto nomeiam = nomeadores(c, refs);

    // The old key goes first, with the keys that lean on it: the copies repeat its codes.
    for (const Referencia& r : refs) {
        if (identificador(r.tabela) && identificador(r.restricao)) {
            m.executa_comando_sql(QStringLiteral("ALTER TABLE ") + r.tabela + QStringLiteral(" DROP CONSTRAINT ") +
                                  r.restricao);
        }
    }
    const QString pk = obtem_chave_primaria_tabela(c, kMarca);
    if (identificador(pk)) {
        m.executa_comando_sql(QStringLiteral("ALTER TABLE ") + kMarca + QStringLiteral(" DROP CONSTRAINT ") + pk);
    }
    m.adiciona_campo_tabela(QStringLiteral("EMPRESA"), kMarca, QStringLiteral("INTEGER"), QString(), QString(),
                            QString());
    m.confirma_alteracoes_pendentes();

    QStringList colunas;
    for (const QStringList& l : consulta(c,
                                         "SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                         "AND RDB$FIELD_NAME <> 'EMPRESA' ORDER BY RDB$FIELD_POSITION",
                                         {kMarca})) {
        if (identificador(l[0])) {
            colunas << l[0];
        }
    }
    const QString lista = colunas.join(QStringLiteral(", "));
    const QString lista_m = QStringLiteral("M.") + colunas.join(QStringLiteral(", M."));
    for (const auto& [tabela, coluna] : nomeiam) {
        m.executa_comando_sql(
            QStringLiteral("INSERT INTO CAD_MARCA_VEICULO (EMPRESA, %1) SELECT N.EMPRESA, %2 FROM CAD_MARCA_VEICULO M "
                           "JOIN (SELECT DISTINCT EMPRESA, %4 FROM %3 WHERE EMPRESA IS NOT NULL) N ON N.%4 = M.CADASTRO "
                           "WHERE M.EMPRESA IS NULL AND NOT EXISTS (SELECT 1 FROM CAD_MARCA_VEICULO C "
                           "WHERE C.EMPRESA = N.EMPRESA AND C.CADASTRO = M.CADASTRO)")
                .arg(lista, lista_m, tabela, coluna));
    }
    m.executa_comando_sql(QStringLiteral(
        "UPDATE CAD_MARCA_VEICULO M SET EMPRESA = 1 WHERE EMPRESA IS NULL AND NOT EXISTS "
        "(SELECT 1 FROM CAD_MARCA_VEICULO C WHERE C.CADASTRO = M.CADASTRO AND C.EMPRESA IS NOT NULL)"));
    m.executa_comando_sql(QStringLiteral("DELETE FROM CAD_MARCA_VEICULO WHERE EMPRESA IS NULL"));
    m.executa_comando_sql(QStringLiteral("ALTER TABLE CAD_MARCA_VEICULO ALTER EMPRESA SET NOT NULL"));
    m.executa_comando_sql(
        QStringLiteral("ALTER TABLE CAD_MARCA_VEICULO ADD CONSTRAINT PK_CAD_MARCA_VEICULO PRIMARY KEY (EMPRESA, CADASTRO)"));
    m.confirma_alteracoes_pendentes();

    for (const Referencia& r : refs) {
        if (!identificador(r.tabela) || !identificador(r.coluna) ||
            !verifica_campo_existe(c, r.tabela, QStringLiteral("EMPRESA"))) {
            continue;
        }
        m.executa_comando_sql(QStringLiteral("ALTER TABLE %1 ADD FOREIGN KEY (EMPRESA, %2) REFERENCES "
                                             "CAD_MARCA_VEICULO (EMPRESA, CADASTRO)%3%4")
                                  .arg(r.tabela, r.coluna, regra(QStringLiteral("UPDATE"), r.ao_alterar),
                                       regra(QStringLiteral("DELETE"), r.ao_excluir)));
    }

    // Each company's codes go on from the highest the shared list had handed out.
    qint64 compartilhado = 0;
    if (verifica_gerador_existe(c, kMarca)) {
        compartilhado = consulta(c, "SELECT GEN_ID(CAD_MARCA_VEICULO, 0) FROM RDB$DATABASE").value(0).value(0).toLongLong();
    }
    for (const QStringList& l :
         consulta(c, "SELECT EMPRESA, MAX(CADASTRO) FROM CAD_MARCA_VEICULO GROUP BY EMPRESA ORDER BY EMPRESA")) {
        const int empresa = l[0].toInt();
        if (empresa <= 0) {
            continue;
        }
        const QString gerador = kMarca + QLatin1Char('_') + completa_zeros_esquerda(QString::number(empresa), 3);
        m.cria_gerador(gerador);
        const qint64 atual =
            consulta(c, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(gerador).toLatin1().constData())
                .value(0)
                .value(0)
                .toLongLong();
        const qint64 alvo = std::max(compartilhado, l[1].toLongLong());
        if (alvo > atual) {
            m.executa_comando_sql(QStringLiteral("SET GENERATOR %1 TO %2").arg(gerador).arg(alvo));
        }
    }
    m.confirma_alteracoes_pendentes();
}

void registra_passo_marca_veiculo_empresa(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only while the brand is
    // still keyed by its code alone.
    registro.registra_passo(
        {2019, 9, 60, QStringLiteral("separa_marca_veiculo_por_empresa"), separa_marca_veiculo_por_empresa});
}

}  // namespace zx
