// The invoice save under contention and under a crash: a number another workstation stored
// first is replaced by the next one within the same save; a conflict that outlasts the attempts
// gets the system's message; a save killed between the commits of the main and the audit
// databases leaves, after the next start, the invoice and its audit row both or neither.
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "support/database_fixture.h"
#include "support/processos_teste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <optional>

namespace zx::test {
namespace gravacao_concorrente {

using V = std::vector<std::pair<const char*, db::Value>>;

class GravacaoConcorrenteTest : public NotaVendaTest {
protected:
    // A new invoice numbered at the save (shown as 1) with one line of `produto` at `valor`.
    static void prepara(NotaFiscalVenda& nf, double valor, int produto = 1) {
        nf.abre(0, 0);
        nf.estado_registro_nota = 1;
        auto& n = nf.cdsnota_fiscal_venda;
        n.append();
        for (auto [c, v] : V{{"EMPRESA", 1}, {"SERIE", 1}, {"NUMERO", 1}, {"TIPO_NOTA", "NF"},
                             {"COMUNICADO_ENVIO_NFE_POR_EMAIL", "1"}, {"STATUS", "NFE Pendente"},
                             {"FINALIDADE_EMISSAO_NFE", "Normal"}, {"CLIENTE", 1}, {"ESTADO_CLIENTE", "SP"},
                             {"NOTA_VENDA_CONSUMIDOR_FINAL", "1"}}) {
            n.fieldByName(c).setValue(v);
        }
        n.post();
        auto& it = nf.cdsit_nota_venda_produto;
        it.append();
        for (auto [c, v] : V{{"EMPRESA", 1}, {"SERIE", 1}, {"NUMERO", 1}, {"SEQ", 1}, {"DESCRICAO_PRODUTO", "ITEM"},
                             {"PRODUTO", produto}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", valor}}) {
            it.fieldByName(c).setValue(v);
        }
        it.post();
    }
    QString historicoNumero(int numero) {
        return linha_historico(QStringLiteral("NUMERO"), QString::number(numero));
    }
};

TEST_F(GravacaoConcorrenteTest, TwoWorkstationsReadingTheSameNumberBothSaveUnderConsecutiveNumbers) {
    db::Connection outra(banco().params());
    outra.connect();
    NotaFiscalVenda a(dm->Firebird);
    NotaFiscalVenda b(outra);
    prepara(a, 10);
    // Of another product: the save below holds its products' rows until it ends, and the other
    // workstation's save runs inside it here, so it could not wait for them.
    prepara(b, 20, 2);
    // The other workstation stores its invoice between this save's reading of MAX + 1 and its
    // insert, once. The audit queue is one per process: this save's queued row waits aside.
    auto original = a.MOV_NOTA_FISCAL_VENDA.beforeUpdateRecord;
    int leituras = 0;
    bool b_gravou = false;
    a.MOV_NOTA_FISCAL_VENDA.beforeUpdateRecord = [&](db::Provider& p, db::DeltaRecord& d, db::UpdateKind k, bool& f) {
        original(p, d, k, f);
        if (leituras++ == 0) {
            const auto guarda = cdshistorico_sistema().snapshotChangeLog();
            cdshistorico_sistema().cancelUpdates();
            b.grava_nota_fiscal_venda();
            b_gravou = !b.erro_gravacao;
            cdshistorico_sistema().restoreChangeLog(guarda);
        }
    };
    mensagens();
    a.grava_nota_fiscal_venda();
    EXPECT_TRUE(b_gravou);
    EXPECT_FALSE(a.erro_gravacao);
    EXPECT_EQ(leituras, 2);
    // The retried attempt is not told to anybody.
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(numero_documento, 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT N.NUMERO, I.SEQ, I.VALOR FROM MOV_NOTA_FISCAL_VENDA N "
                                    "JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE "
                                    "AND I.NUMERO = N.NUMERO ORDER BY N.NUMERO")),
              (QStringList{QStringLiteral("1|1|20"), QStringLiteral("2|1|10")}));
    const QStringList audit = linhasHistorico(
        QStringLiteral("SELECT STATUS, TEXTO FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_NOTA_FISCAL_VENDA' "
                       "ORDER BY NUMERO"));
    ASSERT_EQ(audit.size(), 2);
    EXPECT_TRUE(audit[0].startsWith(QStringLiteral("Inclusão|")));
    EXPECT_TRUE(audit[0].contains(historicoNumero(1)));
    EXPECT_TRUE(audit[1].startsWith(QStringLiteral("Inclusão|")));
    EXPECT_TRUE(audit[1].contains(historicoNumero(2)));
    EXPECT_FALSE(audit[1].contains(historicoNumero(1)));
}

TEST_F(GravacaoConcorrenteTest, AConflictOutlastingTheAttemptsGetsTheSystemsMessageAndLosesNothing) {
    // Another workstation's save of number 1 is under way and never ends while this one tries.
    db::Connection outra(banco().params());
    outra.connect();
    outra.defaultTransaction().start();
    {
        db::Statement st(outra,
                         "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                         "COMUNICADO_ENVIO_NFE_POR_EMAIL) VALUES (1, 1, 1, 'NF', '1')",
                         &outra.defaultTransaction());
        st.execute();
    }
    NotaFiscalVenda a(dm->Firebird);
    prepara(a, 10);
    mensagens();
    a.grava_nota_fiscal_venda();
    EXPECT_TRUE(a.erro_gravacao);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") +
                                       mensagem_conflito_gravacao(QStringLiteral("MOV_NOTA_FISCAL_VENDA"))});
    QFile log(caminho_log_erro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("MOV_NOTA_FISCAL_VENDA")));
    EXPECT_EQ(a.cdsnota_fiscal_venda.changeCount(), 1);
    EXPECT_EQ(a.cdsit_nota_venda_produto.changeCount(), 1);
    EXPECT_EQ(cdshistorico_sistema().changeCount(), 0);
    EXPECT_FALSE(banco().inTransaction());

    // Once the other save is gone, the same changes save as they stand.
    outra.defaultTransaction().rollback();
    a.grava_nota_fiscal_venda();
    EXPECT_FALSE(a.erro_gravacao);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE NUMERO = 1")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")), QStringList{QStringLiteral("1")});
}

// Only a save whose status change moves stock holds its products' rows to its commit: another
// workstation's change of the product (its stock, its price) made while this save is under way
// passes at once otherwise, its digest marked invalid or not, and is refused while an
// authorisation is billing it.
TEST_F(GravacaoConcorrenteTest, OnlyASaveThatMovesStockHoldsItsProductsRowsUntilItsCommit) {
    // The product's digest as the system writes it.
    banco().defaultTransaction().start();
    registros_hash = {registro_hash(QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                                                    {QStringLiteral("CADASTRO"), QStringLiteral("1")}})};
    grava_hash_registros(banco());
    banco().defaultTransaction().commit();
    registros_hash.clear();
    db::Connection outra(banco().params());
    outra.connect();
    NotaFiscalVenda a(dm->Firebird);
    prepara(a, 10);
    struct Caso {
        const char* status;  // the status saved; null: the new invoice
        bool digestoInvalido;
        bool retido;
    };
    for (const Caso& c : {Caso{nullptr, false, false}, Caso{"NFE Gerada", true, false}, Caso{"NFE Autorizada", true, true}}) {
        SCOPED_TRACE(c.status ? c.status : "new");
        if (c.digestoInvalido) {
            banco().execute("UPDATE CAD_PRODUTO SET HASH_MD5 = '0', HASH_MD5_QUANTIDADE = 0 WHERE EMPRESA = 1 AND CADASTRO = 1");
        }
        if (c.status) {
            a.estado_registro_nota = 2;
            a.abre(1, numero_documento);
            a.cdsnota_fiscal_venda.edit();
            a.cdsnota_fiscal_venda.fieldByName("STATUS").setValue(QString::fromLatin1(c.status));
            a.cdsnota_fiscal_venda.post();
        }
        // The other workstation changes the product just before this save commits.
        std::optional<bool> passou;
        a.antes_confirmar_gravacao = [&] {
            outra.defaultTransaction().start();
            try {
                outra.executeImmediate("UPDATE CAD_PRODUTO SET ESTOQUE = ESTOQUE WHERE EMPRESA = 1 AND CADASTRO = 1",
                                       &outra.defaultTransaction());
                passou = true;
            } catch (const db::Error& e) {
                EXPECT_TRUE(e.isLockConflict()) << e.what();
                passou = false;
            }
            outra.defaultTransaction().rollback();
        };
        mensagens();
        a.grava_nota_fiscal_venda();
        a.antes_confirmar_gravacao = nullptr;
        EXPECT_FALSE(a.erro_gravacao);
        EXPECT_EQ(mensagens(), QStringList{});
        ASSERT_TRUE(passou.has_value());
        EXPECT_EQ(*passou, !c.retido);
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("NFE Autorizada")});
    // The digest marked invalid stays so.
    EXPECT_EQ(linhas(QStringLiteral("SELECT HASH_MD5 FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 1")),
              QStringList{QStringLiteral("0")});
}

// The child: saves one new invoice; ZX_TEST_KILL_2PC kills it between the two commits. It
// prints where its databases are first, as its temporary folder outlives a kill.
class GravacaoInterrompidaFilho : public GravacaoConcorrenteTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("ZX_TEST_KILL_2PC").isEmpty()) {
            GTEST_SKIP() << "run by the test below";
        }
        GravacaoConcorrenteTest::SetUp();
    }
};

TEST_F(GravacaoInterrompidaFilho, Grava) {
    NotaFiscalVenda a(dm->Firebird);
    prepara(a, 10);
    std::printf("bancos %s %s\n", banco().params().database.c_str(), dm->Historico_Sistema.params().database.c_str());
    std::fflush(stdout);
    a.grava_nota_fiscal_venda();
}

TEST_F(GravacaoConcorrenteTest, ASaveKilledBetweenItsCommitsEndsWithTheInvoiceAndItsAuditRowOrNeither) {
    struct Caso {
        const char* momento;
        Tdm::Abertura abertura;
        const char* notas;
    };
    // Killed once both were prepared: stored nowhere, so neither; killed once the main database
    // committed: the audit row follows, whether the audit database opens at once or on first use.
    for (const Caso& c : {Caso{"prepared", Tdm::Abertura::SobDemanda, "0"},
                          Caso{"first-commit", Tdm::Abertura::SobDemanda, "1"},
                          Caso{"first-commit", Tdm::Abertura::Imediata, "1"}}) {
        SCOPED_TRACE(c.momento);
        QProcess p;
        p.setProgram(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
        p.setArguments({QStringLiteral("--gtest_filter=GravacaoInterrompidaFilho.Grava")});
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZX_TEST_KILL_2PC"), QString::fromLatin1(c.momento));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start();
        ASSERT_TRUE(aguardaFim(p));
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        QStringList bancos;
        for (const QString& l : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (l.startsWith(QStringLiteral("bancos "))) {
                bancos = l.mid(7).split(QLatin1Char(' '));
            }
        }
        ASSERT_EQ(bancos.size(), 2);
        // Only the file name: in a server run the child printed the server's path form.
        const auto arquivo = [](const QString& b) { return b.mid(b.lastIndexOf(QLatin1Char(':')) + 1).toStdString(); };
        // The next start, through the program's own start-up.
        dm->Firebird.disconnect();
        dm->Historico_Sistema.disconnect();
        dm->Relatorios.disconnect();
        dm->conecta(paramsFor(arquivo(bancos[0])), paramsFor(arquivo(bancos[1])), c.abertura);
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")), QStringList{c.notas});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO")), QStringList{c.notas});
        EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA "
                                                 "WHERE NOME_TABELA = 'MOV_NOTA_FISCAL_VENDA'")),
                  QStringList{c.notas});
        dm->Firebird.disconnect();
        dm->Historico_Sistema.disconnect();
        dm->Relatorios.disconnect();
        QDir(QFileInfo(QString::fromStdString(arquivo(bancos[0]))).path()).removeRecursively();
    }
}

}  // namespace gravacao_concorrente
}  // namespace zx::test
