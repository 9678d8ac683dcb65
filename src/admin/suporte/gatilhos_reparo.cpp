#include "admin/suporte/gatilhos_reparo.h"

#include "app/udm.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace zx::admin::suporte {
namespace gatilhos_reparo {

// The user triggers (system ones and CHECK constraints carry a system flag) as the catalogue
// knows them: names only ever come from here.
struct Gatilho {
    QString nome;
    QString tabela;
    bool ativo = false;
};

std::vector<Gatilho> gatilhos_usuario(db::Connection& banco) {
    db::Transaction tx(banco);
    tx.start();
    db::Statement st(
        banco,
        R"sql(SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), COALESCE(RDB$TRIGGER_INACTIVE, 0)
    FROM RDB$TRIGGERS
    WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
    ORDER BY RDB$RELATION_NAME, RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_NAME)sql",
        &tx);
    st.execute();
    std::vector<Gatilho> gatilhos;
    while (st.next()) {
        gatilhos.push_back({st.field(0).asString(), st.field(1).asString(),
                            st.field(2).asInteger() == 0});
    }
    st.close();
    tx.commit();
    return gatilhos;
}

// The name as a quoted identifier: it was read from RDB$TRIGGERS, never typed by anyone.
std::string identificador(const QString& nome) {
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return (QLatin1Char('"') + n + QLatin1Char('"')).toStdString();
}

// DDL in a transaction of its own, committed whole: the triggers go off (or on) together.
void altera_situacao(db::Connection& banco, const std::vector<QString>& gatilhos, bool ativo) {
    if (gatilhos.empty()) {
        return;
    }
    db::Transaction tx(banco);
    tx.start();
    try {
        for (const QString& g : gatilhos) {
            banco.executeImmediate("ALTER TRIGGER " + identificador(g) +
                                       (ativo ? " ACTIVE" : " INACTIVE"),
                                   &tx);
        }
        tx.commit();
    } catch (...) {
        limpa_sem_falha([&tx] {
            if (tx.active()) {
                tx.rollback();
            }
        });
        throw;
    }
}

constexpr const char* kTabelaRegistro = "CAD_GATILHO_DESLIGADO";

bool existe_registro(db::Connection& banco) {
    db::Transaction tx(banco);
    tx.start();
    db::Statement st(banco,
                     "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :TABELA", &tx);
    st.param("TABELA") = db::Value(kTabelaRegistro);
    st.execute();
    const bool existe = st.next();
    st.close();
    tx.commit();
    return existe;
}

// A database updated before the record existed gets it as the base schema defines it.
void garante_registro(db::Connection& banco) {
    if (existe_registro(banco)) {
        return;
    }
    for (const schema::Tabela& t : schema::definicaoBanco(schema::Banco::Dados)) {
        if (t.nome == kTabelaRegistro) {
            db::Transaction tx(banco);
            tx.start();
            banco.executeImmediate(schema::ddlCriaTabela(t), &tx);
            tx.commit();
            return;
        }
    }
}

void registra_nomes(db::Connection& banco, const std::vector<QString>& gatilhos) {
    garante_registro(banco);
    db::Transaction tx(banco);
    tx.start();
    db::Statement st(
        banco,
        R"sql(UPDATE OR INSERT INTO CAD_GATILHO_DESLIGADO (GATILHO, ESTACAO, MOMENTO) VALUES (:GATILHO, :ESTACAO, CURRENT_TIMESTAMP) MATCHING (GATILHO))sql",
        &tx);
    const QString estacao = busca_nome_computador().left(100);
    for (const QString& g : gatilhos) {
        st.param("GATILHO") = db::Value(g);
        st.param("ESTACAO") = db::Value(estacao);
        st.execute();
    }
    st.close();
    tx.commit();
}

void apaga_nomes(db::Connection& banco, const std::vector<QString>& gatilhos) {
    if (gatilhos.empty()) {
        return;
    }
    db::Transaction tx(banco);
    tx.start();
    db::Statement st(banco, "DELETE FROM CAD_GATILHO_DESLIGADO WHERE GATILHO = :GATILHO", &tx);
    for (const QString& g : gatilhos) {
        st.param("GATILHO") = db::Value(g);
        st.execute();
    }
    st.close();
    tx.commit();
}

std::vector<QString> nomes_registrados(db::Connection& banco) {
    db::Transaction tx(banco);
    tx.start();
    db::Statement st(banco, "SELECT GATILHO FROM CAD_GATILHO_DESLIGADO ORDER BY MOMENTO, GATILHO",
                     &tx);
    st.execute();
    std::vector<QString> nomes;
    while (st.next()) {
        nomes.push_back(st.field(0).asString().trimmed());
    }
    st.close();
    tx.commit();
    return nomes;
}

std::int64_t id_conexao(db::Connection& banco) {
    db::Transaction tx(banco);
    tx.start();
    db::Statement st(banco, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE", &tx);
    st.execute();
    const std::int64_t id = st.next() ? st.field(0).asInt64() : 0;
    st.close();
    tx.commit();
    return id;
}

// The other attachments to the main database, one line each. This process's own connections
// to it (the main and the reports' paths) are not others; the engine's own attachments carry
// the system flag, and a backup only reads.
QStringList outras_conexoes() {
    std::set<std::int64_t> proprias = {id_conexao(dm->Firebird)};
    if (dm->Relatorios.connected() &&
        dm->Relatorios.params().database == dm->Firebird.params().database) {
        proprias.insert(id_conexao(dm->Relatorios));
    }
    db::Connection& banco = dm->Firebird;
    db::Transaction tx(banco);
    tx.start();
    db::Statement st(
        banco,
        R"sql(SELECT MON$ATTACHMENT_ID, TRIM(MON$USER), TRIM(MON$REMOTE_ADDRESS), TRIM(MON$REMOTE_PROCESS), MON$REMOTE_PID
    FROM MON$ATTACHMENTS
    WHERE COALESCE(MON$SYSTEM_FLAG, 0) = 0
    ORDER BY MON$ATTACHMENT_ID)sql",
        &tx);
    st.execute();
    QStringList linhas;
    while (st.next()) {
        if (proprias.count(st.field(0).asInt64()) != 0) {
            continue;
        }
        const QString processo = st.field(3).asString();
        const QString programa = processo.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
        if (programa.compare(QLatin1String("gbak"), Qt::CaseInsensitive) == 0 ||
            programa.compare(QLatin1String("gbak.exe"), Qt::CaseInsensitive) == 0) {
            continue;
        }
        QString linha = QStringLiteral("Conexão %1 - Usuário %2")
                            .arg(st.field(0).asInt64())
                            .arg(st.field(1).asString());
        if (!st.field(2).asString().isEmpty()) {
            linha += QStringLiteral(" - Endereço ") + st.field(2).asString();
        }
        if (!processo.isEmpty()) {
            linha += QStringLiteral(" - ") + processo;
        }
        if (!st.field(4).isNull()) {
            linha += QStringLiteral(" (processo %1)").arg(st.field(4).asInt64());
        }
        linhas << linha;
    }
    st.close();
    tx.commit();
    return linhas;
}

}  // namespace gatilhos_reparo

struct GatilhosDesligados::Dados {
    std::vector<QString> gatilhos;
    std::unique_ptr<MotorAtualizacao> bloqueio;
    bool desligados = false;
};

namespace gatilhos_reparo {

// Refuses (message, then the silent abort) while others are attached; otherwise takes the
// update lock, records the names and switches them off.
std::unique_ptr<GatilhosDesligados::Dados> desliga(std::vector<QString> gatilhos) {
    auto d = std::make_unique<GatilhosDesligados::Dados>();
    d->gatilhos = std::move(gatilhos);
    if (d->gatilhos.empty()) {
        return d;  // nothing to hold off, nobody to keep out
    }
    db::Connection& banco = dm->Firebird;
    // The lock first: whoever logs in after it is kept out; whoever was in is counted below.
    d->bloqueio = std::make_unique<MotorAtualizacao>(banco);
    if (!d->bloqueio->verifica_banco_em_uso(true)) {
        const QString quem = d->bloqueio->detentor_bloqueio();
        d->bloqueio.reset();
        mostra_mensagem(QStringLiteral("O Banco de Dados está em Atualização (%1). Aguarde o "
                                       "Término e Tente Novamente.")
                            .arg(quem),
                        true);
    }
    const auto libera = [&d] {
        limpa_sem_falha([&d] { d->bloqueio->libera_banco_em_uso(); });
        d->bloqueio.reset();
    };
    QStringList outras;
    try {
        outras = outras_conexoes();
    } catch (...) {
        libera();
        throw;
    }
    if (!outras.isEmpty()) {
        libera();
        mostra_mensagem(QStringLiteral("Existem outras estações conectadas ao banco de dados. "
                                       "Feche o sistema nelas e tente novamente.\n\n") +
                            outras.join(QLatin1Char('\n')),
                        true);
    }
    try {
        // Recorded before they go off: a run cut short leaves what to switch on again.
        registra_nomes(banco, d->gatilhos);
        altera_situacao(banco, d->gatilhos, false);
        d->desligados = true;
    } catch (...) {
        limpa_sem_falha([&] { apaga_nomes(banco, d->gatilhos); });
        libera();
        throw;
    }
    return d;
}

}  // namespace gatilhos_reparo

GatilhosDesligados::GatilhosDesligados(std::unique_ptr<Dados> d) : d_(std::move(d)) {}

namespace gatilhos_reparo {

// The active user triggers that `escolhe` picks for each of the names given, in their order.
std::vector<QString> ativos(const std::vector<QString>& nomes,
                            bool (*escolhe)(const Gatilho&, const QString&)) {
    const std::vector<Gatilho> catalogo = gatilhos_usuario(dm->Firebird);
    std::vector<QString> gatilhos;
    for (const QString& n : nomes) {
        for (const Gatilho& g : catalogo) {
            if (g.ativo && escolhe(g, n.trimmed()) &&
                std::find(gatilhos.begin(), gatilhos.end(), g.nome) == gatilhos.end()) {
                gatilhos.push_back(g.nome);
            }
        }
    }
    return gatilhos;
}

}  // namespace gatilhos_reparo

std::unique_ptr<GatilhosDesligados> GatilhosDesligados::das_tabelas(
    const std::vector<QString>& tabelas) {
    return std::unique_ptr<GatilhosDesligados>(new GatilhosDesligados(gatilhos_reparo::desliga(
        gatilhos_reparo::ativos(tabelas, [](const gatilhos_reparo::Gatilho& g, const QString& t) {
            return g.tabela == t;
        }))));
}

std::unique_ptr<GatilhosDesligados> GatilhosDesligados::por_nome(
    const std::vector<QString>& nomes) {
    return std::unique_ptr<GatilhosDesligados>(new GatilhosDesligados(gatilhos_reparo::desliga(
        gatilhos_reparo::ativos(nomes, [](const gatilhos_reparo::Gatilho& g, const QString& n) {
            return g.nome == n;
        }))));
}

GatilhosDesligados::~GatilhosDesligados() {
    db::Connection& banco = dm->Firebird;
    if (d_->desligados) {
        // On again whatever ended the run; the record goes only once they are, so that a
        // failure here is mended when the support window next opens.
        limpa_sem_falha([&] {
            gatilhos_reparo::altera_situacao(banco, d_->gatilhos, true);
            gatilhos_reparo::apaga_nomes(banco, d_->gatilhos);
        });
    }
    if (d_->bloqueio) {
        limpa_sem_falha([&] { d_->bloqueio->libera_banco_em_uso(); });
    }
}

const std::vector<QString>& GatilhosDesligados::gatilhos() const {
    return d_->gatilhos;
}

std::vector<QString> religa_gatilhos_pendentes() {
    db::Connection& banco = dm->Firebird;
    if (!gatilhos_reparo::existe_registro(banco)) {
        return {};  // never held any off
    }
    const std::vector<QString> registrados = gatilhos_reparo::nomes_registrados(banco);
    if (registrados.empty()) {
        return {};
    }
    // A repair running on another station holds the lock: its triggers are off on purpose.
    if (!MotorAtualizacao(banco).verifica_banco_em_uso(false)) {
        return {};
    }
    // Only a name the catalogue knows as a user trigger reaches the DDL, and as it knows it.
    std::vector<QString> religar;
    for (const gatilhos_reparo::Gatilho& g : gatilhos_reparo::gatilhos_usuario(banco)) {
        if (std::find(registrados.begin(), registrados.end(), g.nome) != registrados.end()) {
            religar.push_back(g.nome);
        }
    }
    gatilhos_reparo::altera_situacao(banco, religar, true);
    gatilhos_reparo::apaga_nomes(banco, registrados);
    return religar;
}

}  // namespace zx::admin::suporte
