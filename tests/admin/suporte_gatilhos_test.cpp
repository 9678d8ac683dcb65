// The invoice triggers held off around a support repair, on a real database: exactly the active
// user triggers of the tables go off, recorded first, and come on again however the run ends
// (normally, on a refused statement, with the window closed mid-way, or cut short and mended
// when the window next opens); the update lock holds meanwhile; another attachment refuses
// the run before anything changes.

#include "admin/suporte/gatilhos_reparo.h"
#include "admin/suporte/usuporte.h"
#include "admin/suporte_reparos_teste.h"
#include "app/udm.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>
#include <memory>

namespace zx::test {
namespace suporte_gatilhos_teste {

using admin::suporte::GatilhosDesligados;

// The entry the test's own repair stands in for while a case runs.
const char* const kEntrada = "N2551";
const QString kTabelas =
    QStringLiteral("'MOV_NOTA_FISCAL_COMPRA', 'MOV_IT_NOTA_FISCAL_COMPRA'");

class SuporteGatilhosTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        // In place of the entry's own repair, registered at start-up; the window opened anew
        // enables the entry by it.
        if (const auto* r = admin::suporte::reparo_registrado(QLatin1String(kEntrada))) {
            anterior_ = *r;
        }
        admin::suporte::registra_reparo(QLatin1String(kEntrada),
                                        [this](admin::suporte::Tfrmsuporte& j) { corpo(j); });
        janela_.reset();
        janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
        // One trigger of the test's own is off before the run, and must stay off.
        executa(
            "CREATE TRIGGER TESTE_COMPRA_DESLIGADO FOR MOV_NOTA_FISCAL_COMPRA INACTIVE "
            "BEFORE UPDATE AS BEGIN END");
        antes_ = estado();
    }
    void TearDown() override {
        SuporteReparoTest::TearDown();
        if (anterior_) {
            admin::suporte::registra_reparo(QLatin1String(kEntrada), anterior_);
        } else {
            admin::suporte::retira_reparo(QLatin1String(kEntrada));
        }
    }

    // Each user trigger of the purchase-invoice tables with its switch ("name=0" when active).
    QStringList estado() {
        return linhas(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) || '=' || "
                                     "COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE "
                                     "RDB$RELATION_NAME IN (%1) AND COALESCE(RDB$SYSTEM_FLAG, 0) "
                                     "= 0 ORDER BY 1")
                          .arg(kTabelas));
    }
    QStringList ativos() {
        return linhas(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE "
                                     "RDB$RELATION_NAME IN (%1) AND COALESCE(RDB$SYSTEM_FLAG, 0) "
                                     "= 0 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 ORDER BY 1")
                          .arg(kTabelas));
    }
    QStringList registrados() {
        return linhas(QStringLiteral("SELECT GATILHO FROM CAD_GATILHO_DESLIGADO ORDER BY 1"));
    }
    QString bancoEmUso() {
        return linhas(QStringLiteral("SELECT BANCO_EM_USO FROM CAD_EMPRESA WHERE CADASTRO = 1"))
            .value(0);
    }
    void executaTeste(std::initializer_list<bool> respostas) { executaEntrada(kEntrada, respostas); }

    // What a run saw while the triggers were off.
    struct Durante {
        QStringList desligados;  // as the switch reports them
        QStringList ativos;
        QStringList registrados;
        QString banco_em_uso;
        bool outro_atualizador_toma = true;
    };
    Durante observa(GatilhosDesligados& g) {
        Durante d;
        for (const QString& n : g.gatilhos()) {
            d.desligados << n;
        }
        d.desligados.sort();
        d.ativos = ativos();
        d.registrados = registrados();
        d.banco_em_uso = bancoEmUso();
        d.outro_atualizador_toma = MotorAtualizacao(banco()).verifica_banco_em_uso(true);
        return d;
    }

    std::function<void(admin::suporte::Tfrmsuporte&)> corpo_;
    QStringList antes_;

private:
    void corpo(admin::suporte::Tfrmsuporte& j) {
        if (corpo_) {
            corpo_(j);
        }
    }
    admin::suporte::Reparo anterior_;
};

std::unique_ptr<GatilhosDesligados> desliga() {
    return GatilhosDesligados::das_tabelas(
        {QStringLiteral("MOV_NOTA_FISCAL_COMPRA"), QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA")});
}

// Off while the run lasts, recorded, under the update lock; on again as before afterwards, the
// record gone and the lock free. A run that ends in a refused statement, and one whose window
// is closed mid-way, end the same.
TEST_F(SuporteGatilhosTest, DesligadosDuranteOReparoEReligadosComoAntesComoQuerQueTermine) {
    const QStringList ativos_antes = ativos();
    ASSERT_GE(ativos_antes.size(), 2) << antes_.join(u' ').toStdString();
    ASSERT_NE(bancoEmUso(), QStringLiteral("2"));

    enum class Fim { Normal, RecusaDoBanco, JanelaFechada };
    for (Fim fim : {Fim::Normal, Fim::RecusaDoBanco, Fim::JanelaFechada}) {
        SCOPED_TRACE(static_cast<int>(fim));
        Durante durante;
        corpo_ = [&](admin::suporte::Tfrmsuporte& janela) {
            auto g = desliga();
            durante = observa(*g);
            if (fim == Fim::RecusaDoBanco) {
                // A key set to null: refused by the database, which ends the run.
                banco().execute("UPDATE CAD_EMPRESA SET CADASTRO = NULL");
            } else if (fim == Fim::JanelaFechada) {
                janela.close();
            }
        };
        mensagens();
        executaTeste(fim == Fim::RecusaDoBanco ? std::initializer_list<bool>{true}
                                               : std::initializer_list<bool>{});

        EXPECT_EQ(durante.desligados, ativos_antes);
        EXPECT_TRUE(durante.ativos.isEmpty()) << durante.ativos.join(u' ').toStdString();
        EXPECT_EQ(durante.registrados, ativos_antes);
        EXPECT_EQ(durante.banco_em_uso, QStringLiteral("2"));
        EXPECT_FALSE(durante.outro_atualizador_toma);

        EXPECT_EQ(estado(), antes_);
        EXPECT_TRUE(registrados().isEmpty());
        EXPECT_EQ(bancoEmUso(), QStringLiteral("1"));
        EXPECT_EQ(mensagens().size(), fim == Fim::RecusaDoBanco ? 1 : 0);
        if (fim == Fim::JanelaFechada) {
            janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
        }
    }
}

// Names a run cut short left recorded (its triggers still off) are switched on when the
// support window opens; a trigger switched off without being recorded stays off, and a
// recorded name that is no trigger only leaves the record.
TEST_F(SuporteGatilhosTest, OsGravadosPorUmaExecucaoInterrompidaReligamAoAbrirAJanela) {
    const QStringList ativos_antes = ativos();
    ASSERT_FALSE(ativos_antes.isEmpty());
    janela_.reset();
    for (const QString& g : ativos_antes) {
        executa(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(g).toStdString());
        executa(QStringLiteral("INSERT INTO CAD_GATILHO_DESLIGADO (GATILHO, ESTACAO, MOMENTO) "
                               "VALUES ('%1', 'OUTRA', CURRENT_TIMESTAMP)")
                    .arg(g)
                    .toStdString());
    }
    executa(
        "INSERT INTO CAD_GATILHO_DESLIGADO (GATILHO, ESTACAO) VALUES "
        "('TESTE\" ACTIVE; DROP TABLE CAD_PESSOA; --', 'OUTRA')");
    // Off by someone else's hand: not this mechanism's to switch on.
    executa("CREATE TRIGGER TESTE_ITEM_DESLIGADO FOR MOV_IT_NOTA_FISCAL_COMPRA INACTIVE "
            "BEFORE UPDATE AS BEGIN END");
    QStringList esperado = antes_;
    esperado << QStringLiteral("TESTE_ITEM_DESLIGADO=1");
    esperado.sort();
    ASSERT_TRUE(ativos().isEmpty());

    janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));

    EXPECT_EQ(estado(), esperado);
    EXPECT_TRUE(registrados().isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME "
                                    "= 'CAD_PESSOA'")),
              QStringList{QStringLiteral("1")});
}

// With another attachment to the database, or with an update holding the lock, the run is
// refused naming who, and nothing changes: no trigger off, nothing recorded, the lock as it
// was. Once the other is gone the same run goes through.
TEST_F(SuporteGatilhosTest, OutraConexaoOuAtualizacaoEmAndamentoRecusamENadaMuda) {
    std::unique_ptr<db::Connection> outra;
    std::unique_ptr<MotorAtualizacao> atualizador;
    struct Caso {
        const char* nome;
        std::function<QString()> ocupa;  // what the message must name
        QString inicio;
        int conexoes;  // attachments listed
    };
    const Caso casos[] = {
        {"outra conexão",
         [&] {
             outra = std::make_unique<db::Connection>(banco().params());
             outra->connect();
             db::Statement st(*outra, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
             st.execute();
             const QString id = st.next() ? st.field(0).asString() : QString();
             st.close();
             return QStringLiteral("\n\nConexão %1 - Usuário ").arg(id);
         },
         QStringLiteral("Atenção: Existem outras estações conectadas ao banco de dados. Feche o "
                        "sistema nelas e tente novamente."),
         1},
        {"atualização",
         [&] {
             atualizador = std::make_unique<MotorAtualizacao>(banco());
             EXPECT_TRUE(atualizador->verifica_banco_em_uso(true));
             return QStringLiteral("processo %1").arg(QCoreApplication::applicationPid());
         },
         QStringLiteral("Atenção: O Banco de Dados está em Atualização ("), 0},
    };
    bool passou = false;
    corpo_ = [&](admin::suporte::Tfrmsuporte&) {
        auto g = desliga();
        passou = true;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        passou = false;
        const QString quem = c.ocupa();
        const QString em_uso = bancoEmUso();

        executaTeste({true});

        EXPECT_FALSE(passou);
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].startsWith(c.inicio)) << m[0].toStdString();
        EXPECT_TRUE(m[0].contains(quem)) << m[0].toStdString();
        EXPECT_EQ(m[0].count(QStringLiteral("Conexão ")), c.conexoes) << m[0].toStdString();
        EXPECT_EQ(estado(), antes_);
        EXPECT_TRUE(registrados().isEmpty());
        EXPECT_EQ(bancoEmUso(), em_uso);

        outra.reset();
        if (atualizador) {
            atualizador->libera_banco_em_uso();
            atualizador.reset();
        }
        executaTeste({});
        EXPECT_TRUE(passou);
        EXPECT_EQ(estado(), antes_);
    }
}

// A database updated before the record existed: the window opens as ever, and the first run
// creates the record as the base schema defines it.
TEST_F(SuporteGatilhosTest, SemORegistroAJanelaAbreEAExecucaoOCria) {
    janela_.reset();
    executa("DROP TABLE CAD_GATILHO_DESLIGADO");
    janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
    EXPECT_TRUE(mensagens().isEmpty());
    Durante durante;
    corpo_ = [&](admin::suporte::Tfrmsuporte&) {
        auto g = desliga();
        durante = observa(*g);
    };
    executaTeste({});
    EXPECT_EQ(durante.registrados, durante.desligados);
    EXPECT_FALSE(durante.registrados.isEmpty());
    EXPECT_EQ(estado(), antes_);
    EXPECT_TRUE(registrados().isEmpty());
}

// A single trigger by name: the one that exists and is active; names the catalogue lacks are
// passed over and nothing is asked of anyone.
TEST_F(SuporteGatilhosTest, PorNomeSoOQueExisteEEstaAtivo) {
    const QString um = ativos().value(0);
    ASSERT_FALSE(um.isEmpty());
    QStringList desligados;
    QStringList durante;
    corpo_ = [&](admin::suporte::Tfrmsuporte&) {
        auto g = GatilhosDesligados::por_nome({um, QStringLiteral("CAD_PRODUTO_05"),
                                               QStringLiteral("TESTE_COMPRA_DESLIGADO")});
        for (const QString& n : g->gatilhos()) {
            desligados << n;
        }
        durante = ativos();
        auto nenhum = GatilhosDesligados::por_nome({QStringLiteral("MOV_IT_PEDIDO_VENDA_03")});
        EXPECT_TRUE(nenhum->gatilhos().empty());
    };
    executaTeste({});
    EXPECT_EQ(desligados, QStringList{um});
    EXPECT_FALSE(durante.contains(um));
    EXPECT_EQ(durante.size(), ativos().size() - 1);
    EXPECT_EQ(estado(), antes_);
}

}  // namespace suporte_gatilhos_teste
}  // namespace zx::test
