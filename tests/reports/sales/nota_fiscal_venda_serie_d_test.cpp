// The paper series D-1 invoice through its window: numbering, the NF-e it belongs to, the
// finalisation that takes the NF-e's goods out of stock and the deletion that puts them back,
// another workstation (its own attachment) in the way, the checks, rights and keys.

#include "relatorio_vendas_teste.h"

#include "app/usenha_prevencao.h"
#include "common/historico.h"
#include "common/janelas_compartilhadas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_driver.h"
#include "sales/digestos_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zx::test {
namespace nota_serie_d_teste {

// Runs the D-1 window through a scripted driver and compares database rows, stocks, audit entries
// and messages with exact expected text. The fixture stores two NF-e and three products with known
// stocks, and the tests load an NF-e with carrega, press the window's buttons or keys, then read
// the tables back. Concurrent work is played by a second connection, either before the click or
// from inside the message driver while a question is up. The clock, the message script, the lookup
// results and the password hook are globals, so they are set before the action that reads them.
const QString kTela = QStringLiteral("frmmov_nota_fiscal_venda_serie_d");
const QString kPergunta =
    QStringLiteral("Confirmação: Deseja Finalizar o Lançamento da Nota Fiscal (Série D-1) ?");

struct Item {
    int produto;
    double quantidade;
    double estoque;  // before any D-1
};
// NF-e 40 with three product lines; NF-e 41 with one.
const std::vector<Item> kItens40 = {{701, 2, 50}, {702, 3.5, 20}, {703, 1, 10}};
const std::vector<Item> kItens41 = {{701, 4, 50}};

// What the window shows in a field, QLabel included.
QString mostrado(Driver& d, const QString& nome) {
    // qobject_cast gives null for a control that is not a label, and the driver's own reading is
    // used then.
    if (auto* l = qobject_cast<QLabel*>(d.achaControle(nome))) {
        return l->text();
    }
    return d.texto(nome);
}

// A lookup stand-in that notes the filter it was opened with and answers a number and series.
struct ConsultaAnotada {
    // The factory captures this, so the object must stay where it is while registered; the
    // destructor withdraws the registration before the captured pointer dies.
    ConsultaAnotada(QString n, int resposta, QString serie) : nome(std::move(n)) {
        registerScreen(nome, [this, resposta, serie](QWidget* pai) -> std::unique_ptr<QDialog> {
            ++aberturas;
            // The filter is copied at the moment of opening because the caller empties
            // filtro_relatorio afterwards, as the lookup test checks.
            filtro = filtro_relatorio;
            // The answer goes back through globals, so the dialog needs no user action to have
            // "chosen" a record.
            codigo_retorno = resposta;
            serie_documento = serie;
            auto d = std::make_unique<QDialog>(pai);
            d->setObjectName(nome);
            return d;
        });
    }
    ~ConsultaAnotada() { unregisterScreen(nome); }
    QString nome;
    QString filtro;
    int aberturas = 0;
};

// While alive, the first question or deletion confirmation runs `antes` (another workstation
// acting while the user reads it) and is then answered by the test's script.
class AntesDaPergunta {
public:
    // setMessageDriver hands back the driver it replaces. It is kept here and reinstalled by the
    // destructor, so the interception lasts exactly as long as this object.
    explicit AntesDaPergunta(std::function<void()> antes)
        : anterior_(ui::setMessageDriver(std::make_unique<Interceptador>(std::move(antes)))) {}
    ~AntesDaPergunta() { ui::setMessageDriver(std::move(anterior_)); }
    // A copy would have two owners restoring the same previous driver.
    AntesDaPergunta(const AntesDaPergunta&) = delete;
    AntesDaPergunta& operator=(const AntesDaPergunta&) = delete;

private:
    struct Interceptador : ui::MessageDriver {
        explicit Interceptador(std::function<void()> a) : antes(std::move(a)) {}
        bool present(const ui::MessageRequest& r) override {
            if (antes &&
                (r.kind == QStringLiteral("Confirmação") || r.kind == QStringLiteral("Exclusão"))) {
                // exchange empties the callback before running it, so it runs once even if a later
                // question, or one raised from inside the callback, comes through here.
                std::exchange(antes, {})();
            }
            // The request still reaches the scripted driver, which records it and gives the
            // answer; mensagens() therefore sees the same list as without the interception.
            return messages().present(r);
        }
        std::function<void()> antes;
    };
    std::unique_ptr<ui::MessageDriver> anterior_;
};

class NotaSerieDTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // With the clock pinned, the emission date the window proposes can be compared to the
        // second.
        relogio = [] { return QDateTime(QDate(2020, 3, 15), QTime(10, 0)); };
        executa("UPDATE CAD_EMPRESA SET SERIE_NOTA_FISCAL_VENDA = 1 WHERE CADASTRO = 1");
        dm->qryempresa.refresh();
        // The lookup's filter asks for MOVIMENTA_ESTOQUE = '1', the value stored here, together
        // with the status 'NFE Autorizada' that nota() writes.
        executa(
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, MOVIMENTA_ESTOQUE) "
            "VALUES (1, '5.949', 'REMESSA', '1')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (25, 'CLIENTE D1', '2')");
        for (int p : {701, 702, 703}) {
            executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                    std::to_string(p) + ", 'PRODUTO " + std::to_string(p) + "')");
        }
        nota(40, 1234.5, kItens40);
        nota(41, 80, kItens41);
        // Stocks are written last and as absolute values, so a test starts at exactly 50, 20 and
        // 10. Only kItens40 is walked, since it holds all three products, 701 of NF-e 41 among
        // them.
        for (const Item& i : kItens40) {
            executa("UPDATE CAD_PRODUTO SET ESTOQUE = " + std::to_string(i.estoque) +
                    " WHERE EMPRESA = 1 AND CADASTRO = " + std::to_string(i.produto));
        }
        // Whatever was reported during the preparation is dropped, so a test's first mensagens()
        // holds its own messages alone.
        mensagens();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp failed or was skipped, and both globals
        // outlive the fixture, so they are reset without conditions.
        relogio = [] { return QDateTime::currentDateTime(); };
        mostra_senha_prevencao = nullptr;
        RelatorioVendasTest::TearDown();
    }

    // Stores an authorised NF-e of series 1 with its product lines, numbered from 1 in the order
    // given. The numbers are put into the SQL with std::to_string, which follows the C locale, so
    // that locale must use a decimal point.
    void nota(int numero, double total, const std::vector<Item>& itens) {
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE, "
            "NOME_CLIENTE, "
            "ENDERECO_CLIENTE, BAIRRO_CLIENTE, CEP_CLIENTE, CIDADE_CLIENTE, ESTADO_CLIENTE, "
            "TOTAL_NOTA, STATUS, "
            "NATUREZA_OPERACAO_01) VALUES (1, 1, " +
            std::to_string(numero) +
            ", '2020-03-10', 25, 'CLIENTE D1', 'RUA A', 'CENTRO', '13000-000', 99, 'SP', " +
            std::to_string(total) + ", 'NFE Autorizada', '5.949')");
        int seq = 0;
        for (const Item& i : itens) {
            executa(
                "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                "QUANTIDADE) VALUES (1, 1, " +
                std::to_string(numero) + ", " + std::to_string(++seq) + ", " +
                std::to_string(i.produto) + ", " + std::to_string(i.quantidade) + ")");
        }
    }
    // A D-1 record stored by hand (as another workstation would).
    void registro(db::Connection& c, int numero, int nota, const char* status) {
        // A transaction already open on the connection is joined, and the row then shares its
        // fate. Otherwise null is passed and the row is visible to others without a commit by the
        // caller, which the numbering test relies on when it stores through a second connection.
        db::Statement st(c,
                         "INSERT INTO MOV_NOTA_FISCAL_VENDA_D (EMPRESA, SERIE, NUMERO, "
                         "NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
                         "EMISSAO, NUMERO_BLOCO, STATUS) VALUES (1, 'D-1', :N, :NF, 1, '2020-03-12 "
                         "09:00:00', 3, :S)",
                         c.inTransaction() ? &c.defaultTransaction() : nullptr);
        st.param("N") = numero;
        st.param("NF") = nota;
        st.param("S") = QString::fromLatin1(status);
        st.execute();
    }
    // The stocks of the three products, with `sinal` times NF-e 40's quantities taken out.
    static QStringList estoquesCom(double sinal) {
        // The factor is added, not subtracted: -1 gives "701|48", "702|16.5" and "703|9", while 0
        // gives the starting stocks. The text must match what linhas() returns for estoques(),
        // product order included.
        QStringList l;
        for (const Item& i : kItens40) {
            l << QString::number(i.produto) + QLatin1Char('|') +
                     QString::number(i.estoque + sinal * i.quantidade);
        }
        return l;
    }
    QStringList estoques() {
        // The order by code matches the order of kItens40, which estoquesCom follows.
        return linhas(
            QStringLiteral("SELECT CADASTRO, ESTOQUE FROM CAD_PRODUTO WHERE CADASTRO IN (701, 702, "
                           "703) ORDER BY CADASTRO"));
    }
    QStringList registros() {
        return linhas(QStringLiteral(
            "SELECT NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, NUMERO_BLOCO, STATUS "
            "FROM MOV_NOTA_FISCAL_VENDA_D ORDER BY NUMERO"));
    }
    QStringList auditoria() {
        // Ordered by NUMERO, the statuses read in the order the audit rows were written, so a
        // position in the list identifies one step of a test.
        return linhasHistorico(
            QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                           "'MOV_NOTA_FISCAL_VENDA_D' ORDER BY NUMERO"));
    }
    QString ultimaAuditoria() {
        // The descending order puts the newest row first, and value(0) turns an empty result into
        // an empty string instead of an index error.
        return linhasHistorico(
                   QStringLiteral("SELECT FIRST 1 TEXTO FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                  "'MOV_NOTA_FISCAL_VENDA_D' ORDER BY NUMERO DESC"))
            .value(0);
    }
    // Audit rows of D-1 records that list stock moved.
    QString auditoriasComEstoque() {
        // Saving a record and finalising it write separate audit rows. Counting those whose text
        // has a first product entry singles out the ones that moved stock.
        return linhasHistorico(
                   QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                  "'MOV_NOTA_FISCAL_VENDA_D' AND TEXTO CONTAINING '[PRODUTO 1]'"))
            .value(0);
    }
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        j->show();
        // Pending show and focus events are handled first, so the driver finds the window settled.
        QCoreApplication::processEvents();
        return j;
    }
    // Empties a field as the user does: its text selected and erased.
    static void apaga(Driver& d, const QString& nome) {
        d.digita(nome, QString());
        d.tecla(Qt::Key_Backspace);
    }
    // The loading is triggered by leaving edtnumero_nf, so moving the focus to the block field is
    // what fetches the NF-e and any D-1 record it has.
    static void carrega(Driver& d, int numero) {
        d.digita(QStringLiteral("edtnumero_nf"), QString::number(numero));
        d.foca(QStringLiteral("edtnumero_bloco"));
    }
};

TEST_F(NotaSerieDTest, TheFirstRecordGetsOneIsFinalisedIntoStockAndItsDeletionPutsTheStockBack) {
    auto j = abre();
    Driver d(j.get());
    // The NF-e series matches the one SetUp gave the company, and D-1 is there before any NF-e is
    // loaded.
    EXPECT_EQ(d.texto(QStringLiteral("edtserie_nf")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtserie")), QStringLiteral("D-1"));
    carrega(d, 40);
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("25"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("CLIENTE D1"));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_nota")), reais(1234.5));
    EXPECT_EQ(d.texto(QStringLiteral("edtemissao_nota_fiscal")), QStringLiteral("10/03/2020"));
    // The address is one field built from five columns, separated by spaces; 99 is the city column
    // as stored.
    EXPECT_EQ(d.texto(QStringLiteral("edtendereco_cliente")),
              QStringLiteral("RUA A CENTRO 13000-000 99 SP"));
    // With no D-1 stored the numbering starts at 1.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtemissao")), QStringLiteral("15/03/2020 10:00:00"));
    EXPECT_EQ(mostrado(d, QStringLiteral("lblstatus")), QStringLiteral("Pendente"));

    // "Não" to the finalisation keeps the record pending and the stock untouched.
    d.digita(QStringLiteral("edtnumero_bloco"), QStringLiteral("7"));
    messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList{kPergunta});
    EXPECT_EQ(registros(), QStringList{QStringLiteral("1|40|1|7|Pendente")});
    // The first 16 characters stop at the minutes, so seconds and fractions do not take part in
    // the comparison.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT EMISSAO FROM MOV_NOTA_FISCAL_VENDA_D")).value(0).left(16),
        QStringLiteral("2020-03-15 10:00"));
    EXPECT_EQ(estoques(), estoquesCom(0));
    // The window empties itself after a save, which is why the record has to be loaded again
    // below.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_nf")), QString());

    // Loaded again it is shown as stored; changed and saved with F10, the question comes again.
    carrega(d, 40);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_bloco")), QStringLiteral("7"));
    // A stored record opens locked: editing and "Gravar" become available through "Alterar", so a
    // record cannot be changed just by being looked up.
    EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtnumero_bloco"))->isReadOnly());
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    d.digita(QStringLiteral("edtnumero_bloco"), QStringLiteral("8"));
    messages().answers = {true};
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList{kPergunta});
    EXPECT_EQ(registros(), QStringList{QStringLiteral("1|40|1|8|Finalizado")});
    EXPECT_EQ(estoques(), estoquesCom(-1));
    // Three rows for two saves: the first save is the inclusion, the second writes one change for
    // the block and another for the move to "Finalizado".
    EXPECT_EQ(auditoria(), (QStringList{QStringLiteral("Inclusão"), QStringLiteral("Alteração"),
                                        QStringLiteral("Alteração")}));
    // The finalisation's audit row lists what left the stock.
    const QString texto = ultimaAuditoria();
    EXPECT_TRUE(
        texto.contains(linha_historico(QStringLiteral("STATUS"), QStringLiteral("Finalizado"))))
        << texto.toStdString();
    // All three product codes must be in the same audit text, not just the first.
    for (const Item& i : kItens40) {
        EXPECT_TRUE(
            texto.contains(linha_historico(QStringLiteral("CODIGO"), QString::number(i.produto))))
            << texto.toStdString();
    }

    // Finalised: read-only, "Alterar" refused; "Excluir" puts the stock back.
    carrega(d, 40);
    EXPECT_EQ(mostrado(d, QStringLiteral("lblstatus")), QStringLiteral("Finalizado"));
    // The button still takes the click on a finalised record; the refusal comes as a message and
    // leaves the fields locked.
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Nota Fiscal com Status \"Finalizado\". Somente é Possível "
                               "Alterar as Notas Fiscais com o Status \"Pendente\"")});
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtnumero_bloco"))->isReadOnly());
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Exclusão: Desejas Realmente Excluir a Nota Fiscal Série D-1|CLIENTE D1 ?")});
    EXPECT_EQ(registros(), QStringList());
    // Returning to exactly 50, 20 and 10 shows that the deletion gives back the same quantities
    // the finalisation took.
    EXPECT_EQ(estoques(), estoquesCom(0));
    // Index 3 is the fourth row, after the inclusion and the two changes.
    EXPECT_EQ(auditoria().value(3), QStringLiteral("Exclusão"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_nf")), QString());
}

// The finalisation and the deletion of a finalised record leave the products with digests that
// hold; one changed outside the system beforehand still reads as tampered.
TEST_F(NotaSerieDTest, TheStockMovedKeepsTheProductsDigests) {
    // The digests are addressed by the product's key, company and code, in the order of kItens40;
    // marcas uses the same order.
    std::vector<RegistroHash> produtos;
    for (const Item& i : kItens40) {
        produtos.push_back(registro_hash(QStringLiteral("CAD_PRODUTO"),
                                         {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                          {QStringLiteral("CADASTRO"), QString::number(i.produto)}}));
    }
    grava_digestos(banco(), produtos);
    // The order matters: the digests are written first, then 703 is changed by plain SQL, so its
    // digest no longer matches. Changed earlier, the new description would have been covered by
    // the digest.
    executa("UPDATE CAD_PRODUTO SET DESCRICAO = 'ALTERADO FORA' WHERE EMPRESA = 1 AND CADASTRO = 703");
    const QStringList marcas{QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("N")};
    auto j = abre();
    Driver d(j.get());
    carrega(d, 40);
    d.digita(QStringLiteral("edtnumero_bloco"), QStringLiteral("7"));
    messages().answers = {true};
    d.clica(QStringLiteral("btngravar"));
    // The marks mean something only if the stock really moved, so the test stops here otherwise.
    ASSERT_EQ(estoques(), estoquesCom(-1));
    // 701 and 702 must have had their digests renewed with the new stock. 703 also changed stock
    // but stays "N": renewing it would have hidden the outside change.
    EXPECT_EQ(marcas_digestos(banco(), produtos), marcas);
    carrega(d, 40);
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    ASSERT_EQ(estoques(), estoquesCom(0));
    EXPECT_EQ(marcas_digestos(banco(), produtos), marcas);
}

// Another attachment holding the third product's row: the finalisation (or the deletion of a
// finalised record) fails whole, then goes through once the row is free, moving stock once.
TEST_F(NotaSerieDTest, AProductHeldByAnotherAttachmentLeavesEveryStockAndTheRecordAsTheyWere) {
    struct Caso {
        const char* nome;
        bool finalizado;  // stored finalised: the action is the deletion
    };
    static const Caso kCasos[] = {{"finalização", false}, {"exclusão", true}};
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA_D");
        registro(banco(), 3, 40, c.finalizado ? "Finalizado" : "Pendente");
        // A finalised record must start with its goods already out, so that case begins at 48,
        // 16.5 and 9, and the pending one at 50, 20 and 10.
        for (const Item& i : kItens40) {
            executa("UPDATE CAD_PRODUTO SET ESTOQUE = " +
                    std::to_string(i.estoque - (c.finalizado ? i.quantidade : 0)) +
                    " WHERE EMPRESA = 1 AND CADASTRO = " + std::to_string(i.produto));
        }
        const QStringList antes = estoques();
        const QStringList guardado = registros();
        // The audit rows of the previous case are still there, so the count is compared with its
        // value before the action, not with zero.
        const QString comEstoque = auditoriasComEstoque();
        auto j = abre();
        Driver d(j.get());
        // The same steps serve for the blocked attempt and the retry. The record is loaded anew on
        // both runs, so the retry does not depend on what the failure left on screen.
        const auto age = [&] {
            carrega(d, 40);
            messages().answers = {true};
            if (c.finalizado) {
                d.clica(QStringLiteral("btnexcluir"));
            } else {
                d.clica(QStringLiteral("btnalterar"));
                d.clica(QStringLiteral("btngravar"));
            }
        };
        db::Connection outra(dm->Firebird.params());
        outra.connect();
        outra.defaultTransaction().start();
        {
            // Setting the stock to itself changes no value, but in Firebird the row stays locked
            // until this transaction ends. The locked product is the last of the three, so the
            // stocks of 701 and 702 also show whether a failure halfway leaves anything behind.
            db::Statement st(
                outra,
                "UPDATE CAD_PRODUTO SET ESTOQUE = ESTOQUE WHERE EMPRESA = 1 AND CADASTRO = 703",
                &outra.defaultTransaction());
            st.execute();
        }
        age();
        const QStringList m = mensagens();
        // The first message is the question and the second the warning. The size is asserted
        // because both are indexed below.
        ASSERT_EQ(m.size(), 2) << m.join(QStringLiteral(" || ")).toStdString();
        EXPECT_EQ(m[0].startsWith(QStringLiteral("Exclusão:")), c.finalizado) << m[0].toStdString();
        EXPECT_EQ(
            m[1],
            QStringLiteral(
                "Atenção: O Registro de Produto está sendo Alterado por outro Usuário do Sistema. "
                "Aguarde a Liberação do Registro..."));
        EXPECT_EQ(estoques(), antes);
        // In the finalisation case the record must still be "Pendente": status and stock change
        // together or not at all.
        EXPECT_EQ(registros(), guardado);
        EXPECT_EQ(auditoriasComEstoque(), comEstoque);

        // Ending the transaction releases the row, and nothing else is changed before the retry.
        outra.defaultTransaction().rollback();
        age();
        EXPECT_EQ(mensagens().size(), 1);
        // Had the failed attempt kept part of its work, the retry would overshoot: 701 would read
        // 46 instead of 48 after finalising, or 52 instead of 50 after deleting.
        EXPECT_EQ(estoques(), estoquesCom(c.finalizado ? 0 : -1));
        EXPECT_EQ(registros(), c.finalizado ? QStringList()
                                            : QStringList{QStringLiteral("3|40|1|3|Finalizado")});
    }
}

// Another workstation finalises (or deletes, putting the stock back) the record while the user
// reads the finalisation question (or the deletion's): the stock moves once, and the user is told.
TEST_F(NotaSerieDTest, ARecordFinalisedOrDeletedElsewhereMeanwhileMovesNoStockAgain) {
    struct Caso {
        const char* nome;
        bool finalizado;    // stored finalised: the action is the deletion
        const char* outra;  // what the other workstation does
        double sinal;       // the stock then, NF-e 40's quantities times this
        QStringList registros;
    };
    const Caso kCasos[] = {
        {"finalização",
         false,
         "UPDATE MOV_NOTA_FISCAL_VENDA_D SET STATUS = 'Finalizado' WHERE NUMERO = 3",
         -1,
         {QStringLiteral("3|40|1|3|Finalizado")}},
        {"exclusão", true, "DELETE FROM MOV_NOTA_FISCAL_VENDA_D WHERE NUMERO = 3", 0, {}},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA_D");
        registro(banco(), 3, 40, c.finalizado ? "Finalizado" : "Pendente");
        for (const Item& i : kItens40) {
            executa("UPDATE CAD_PRODUTO SET ESTOQUE = " +
                    std::to_string(i.estoque - (c.finalizado ? i.quantidade : 0)) +
                    " WHERE EMPRESA = 1 AND CADASTRO = " + std::to_string(i.produto));
        }
        auto j = abre();
        Driver d(j.get());
        carrega(d, 40);
        db::Connection outra(dm->Firebird.params());
        outra.connect();
        std::optional<AntesDaPergunta> antes;
        // The optional allows the driver to be put back before the end of the loop body. The
        // callback holds outra by reference, so outra is declared first and outlives it.
        antes.emplace([&] {
            outra.defaultTransaction().start();
            // The record's change and the stock's go in one transaction, committed before the
            // question is answered, so the window goes on with a record on screen that is already
            // out of date.
            db::Statement(outra, c.outra, &outra.defaultTransaction()).execute();
            db::Statement st(
                outra,
                "UPDATE CAD_PRODUTO SET ESTOQUE = ESTOQUE + :Q WHERE EMPRESA = 1 AND CADASTRO = :P",
                &outra.defaultTransaction());
            for (const Item& i : kItens40) {
                // A deletion elsewhere returns the goods and a finalisation takes them: 701 goes
                // from 48 to 50 in one case and from 50 to 48 in the other.
                st.param("Q") = (c.finalizado ? 1 : -1) * i.quantidade;
                st.param("P") = i.produto;
                st.execute();
            }
            outra.defaultTransaction().commit();
        });
        // The user says yes, so what stops the second movement is the window's look at the stored
        // record, not the answer.
        messages().answers = {true};
        if (c.finalizado) {
            d.clica(QStringLiteral("btnexcluir"));
        } else {
            d.clica(QStringLiteral("btnalterar"));
            d.clica(QStringLiteral("btngravar"));
        }
        antes.reset();
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 2) << m.join(QStringLiteral(" || ")).toStdString();
        EXPECT_EQ(m[1], QStringLiteral("Atenção: A Nota Fiscal Série D-1 Nº 3 foi Alterada ou "
                                       "Excluída por outro Usuário do "
                                       "Sistema. Verifique..."));
        // A second movement would show as 46 or 52 for product 701 instead of 48 or 50.
        EXPECT_EQ(estoques(), estoquesCom(c.sinal));
        EXPECT_EQ(registros(), c.registros);
    }
}

// Another workstation stores a record while this one has its new one on screen: the number
// shown, taken meanwhile, gives way to the next; a record for the same NF-e is refused, naming it.
TEST_F(NotaSerieDTest, AnotherAttachmentsRecordTakesTheNextNumberOrRefusesASecondRecordForTheNFe) {
    struct Caso {
        const char* nome;
        int nota_outra;
        QStringList mensagens;
        QStringList registros;
    };
    // In both cases number 1 is taken meanwhile, so what differs is the NF-e the other record
    // belongs to. With the same NF-e, the message about it comes in place of a new number, and the
    // finalisation question is not asked.
    const Caso kCasos[] = {
        {"outra NF-e",
         41,
         {kPergunta},
         {QStringLiteral("1|41|1|3|Pendente"), QStringLiteral("2|40|1|7|Pendente")}},
        {"mesma NF-e",
         40,
         {QStringLiteral("Atenção: A Nota Fiscal 40 Série 1 já possui a Nota Fiscal Série D-1 Nº "
                         "1. Verifique...")},
         {QStringLiteral("1|40|1|3|Pendente")}},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA_D");
        auto j = abre();
        Driver d(j.get());
        carrega(d, 40);
        // The proposed 1 is left as it is. A number typed by the user is refused when taken, but
        // this one may be replaced, so the record ends up as 2.
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
        d.digita(QStringLiteral("edtnumero_bloco"), QStringLiteral("7"));
        db::Connection outra(dm->Firebird.params());
        outra.connect();
        // No transaction is open on this connection, so the row is already visible when "Gravar"
        // is clicked.
        registro(outra, 1, c.nota_outra, "Pendente");
        messages().answers = {false};
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(registros(), c.registros);
        if (c.nota_outra == 40) {
            // The window shows the record that was there first.
            EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
            // Block 3 is the other record's; the 7 typed here is gone from the screen.
            EXPECT_EQ(d.texto(QStringLiteral("edtnumero_bloco")), QStringLiteral("3"));
        }
    }
}

// The save's checks, each with its message and focus, nothing stored; entering an emptied
// "Emissão" puts today in it; "Excluir" with nothing stored; an unknown NF-e clears the window
// without a word.
TEST_F(NotaSerieDTest, TheChecksOfTheSaveAndAnUnknownNFe) {
    // A case leaves one thing wrong and fills in the rest, so the message and the focus can come
    // from that check alone.
    struct Caso {
        const char* nome;
        int nota;             // 0: none loaded
        const char* emissao;  // null: as proposed
        const char* numero;
        const char* bloco;
        QString mensagem;
        const char* foco;
    };
    const QString falta =
        QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
    const Caso kCasos[] = {
        {"sem NF-e", 0, nullptr, "1", "7",
         QStringLiteral("Atenção Exclusão: Número da Nota Fiscal") + falta, "edtnumero_nf"},
        {"emissão inválida", 40, "31/02/2020", "1", "7",
         QStringLiteral("Atenção: Data de Emissão da Nota Fiscal Série D-1 não Informado ou "
                        "Inválido. Verifique..."),
         "edtemissao"},
        {"sem número", 40, nullptr, "", "7",
         QStringLiteral("Atenção Exclusão: Número da Nota Fiscal Série D-1") + falta, "edtnumero"},
        {"sem bloco", 40, nullptr, "1", "",
         QStringLiteral("Atenção Exclusão: Número do Bloco da Nota Fiscal") + falta,
         "edtnumero_bloco"},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        // One window serves all the cases, so it is cleared first to keep a value from the
        // previous case out of the next.
        d.clica(QStringLiteral("btnlimpar"));
        if (c.nota) {
            carrega(d, c.nota);
        }
        if (c.emissao) {
            d.digita(QStringLiteral("edtemissao"), QString::fromLatin1(c.emissao));
        }
        // The two fields are set after the NF-e is loaded, because loading proposes a number. An
        // empty value must therefore erase the field, not merely skip typing.
        for (const auto& [campo, valor] : {std::pair{QStringLiteral("edtnumero"), c.numero},
                                           std::pair{QStringLiteral("edtnumero_bloco"), c.bloco}}) {
            if (*valor) {
                d.digita(campo, QString::fromLatin1(valor));
            } else {
                apaga(d, campo);
            }
        }
        // Messages raised while filling in the fields are dropped, so the list below belongs to
        // the save.
        mensagens();
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        EXPECT_EQ(registros(), QStringList());
    }

    d.clica(QStringLiteral("btnlimpar"));
    carrega(d, 40);
    apaga(d, QStringLiteral("edtemissao"));
    d.foca(QStringLiteral("edtnumero_bloco"));
    d.foca(QStringLiteral("edtemissao"));
    // The date put in on entering the field has no time, unlike the "15/03/2020 10:00:00" proposed
    // when the NF-e was loaded.
    EXPECT_EQ(d.texto(QStringLiteral("edtemissao")), QStringLiteral("15/03/2020"));

    // "Excluir" with no stored record says so.
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção Exclusão: Nota Fiscal Série D-1 a Excluir não Informado ou "
                               "Inexistente. Verifique...")});

    carrega(d, 999);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_nf")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString());
    // carrega had moved on to the block field, so the window itself brought the focus back for
    // another number.
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero_nf"));
}

// Without the right to save, "Gravar" stays off and a new record gets neither status nor date;
// where the screen asks the prevention password, only a change asks it (and is kept on refusal).
TEST_F(NotaSerieDTest, TheRightsAndThePreventionPassword) {
    // The false is the right to save: "Gravar" and "Alterar" go off with it, while "Excluir" stays
    // on through the right that follows.
    direitos(kTela, true, false, true);
    {
        auto j = abre();
        Driver d(j.get());
        carrega(d, 40);
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnexcluir")));
        EXPECT_EQ(mostrado(d, QStringLiteral("lblstatus")), QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtemissao")), QString());
        EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtnumero_bloco"))->isReadOnly());
    }

    // The last argument turns on the password for this screen. The rights are set before the
    // second window is opened.
    direitos(kTela, true, true, true, true);
    // The hook is what shows the password window; TearDown clears it again.
    mostra_senha_prevencao = executa_senha_prevencao;
    auto j = abre();
    Driver d(j.get());
    carrega(d, 40);
    d.digita(QStringLiteral("edtnumero_bloco"), QStringLiteral("7"));
    messages().answers = {false};
    // comJanelas returns the names of the windows opened during the action. An empty list means
    // that storing a new record asked for no password.
    EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btngravar")); }), QStringList());
    EXPECT_EQ(registros(), QStringList{QStringLiteral("1|40|1|7|Pendente")});
    carrega(d, 40);
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtnumero_bloco"), QStringLiteral("9"));
    EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btngravar")); }),
              QStringList{QStringLiteral("frmsenha_prevencao")});
    // The password window was not satisfied, so block 9 was not stored and the record still has 7.
    EXPECT_EQ(registros(), QStringList{QStringLiteral("1|40|1|7|Pendente")});
    // The window is destroyed after this line, when the test's locals go, so the script still
    // holds an answer at that point.
    messages().answers.push_back(true);
}

// The NF-e lookup (button or F4 in "Número NF") lists authorised NF-e that move no stock and
// loads the one chosen; Ctrl+H opens the record's audit history and F2 the product lookup.
TEST_F(NotaSerieDTest, TheLookupAndTheKeys) {
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> abre;
    };
    const Caso kCasos[] = {
        {"botão", [](Driver& d) { d.clica(QStringLiteral("sbconsulta_nf")); }},
        {"F4",
         [](Driver& d) {
             d.foca(QStringLiteral("edtnumero_nf"));
             d.tecla(Qt::Key_F4);
         }},
    };
    // The number 6 could not come from numbering an empty table, which would give 1, so seeing it
    // later proves that the stored record was loaded.
    registro(banco(), 6, 41, "Pendente");
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        ConsultaAnotada consulta(QStringLiteral("frmcons_nota_fiscal_venda"), 41,
                                 QStringLiteral("1"));
        auto j = abre();
        Driver d(j.get());
        comJanelas([&] { c.abre(d); }, {[](Driver&) {}});
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(
            consulta.filtro,
            QStringLiteral(" AND NA.MOVIMENTA_ESTOQUE = '1' AND N.STATUS = 'NFE Autorizada' "));
        // The filter is a global shared by the screens, so the window must empty it or the next
        // one opened would inherit it.
        EXPECT_EQ(filtro_relatorio, QString());
        // Opening a child screen must not leave its title as the current one.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero_nf")), QStringLiteral("41"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("CLIENTE D1"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("6"));
    }

    direitos(kTela, true, true, false);
    auto j = abre();
    Driver d(j.get());
    carrega(d, 41);
    // The answer is of no interest here, so it is 0 and an empty series; the filter received is
    // what counts.
    ConsultaAnotada historico(QStringLiteral("frmcons_historico_sistema"), 0, QString());
    comJanelas([&] { d.tecla(Qt::Key_H, Qt::ControlModifier); }, {[](Driver&) {}});
    EXPECT_EQ(historico.aberturas, 1);
    // The history is searched by the D-1 record's own key, number 6 and series D-1, not by the
    // NF-e's 41 and 1.
    EXPECT_TRUE(historico.filtro.contains(QStringLiteral("[NUMERO] = [6]")))
        << historico.filtro.toStdString();
    EXPECT_TRUE(historico.filtro.contains(QStringLiteral("[SERIE] = [D-1]")))
        << historico.filtro.toStdString();
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    confereTelaAposFilho(*j, kTela, Qt::Key_F2, QStringLiteral("frmcons_produto_individual"));
}

}  // namespace nota_serie_d_teste
}  // namespace zx::test
