// The till's cheque dialogs through their windows, shown and shown again as the payment screen
// does, on a till database beside the server: rows kept or refused as they are stored, due
// dates and days, the value proposed, "Gravar" against the balance, the holder, the server's
// cheques on-line only, the lengths "TEF Dedicado" asks, and the cheque shown again.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "pos/dialogos/titular_cheque_frente_caixa.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_cheque.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_cheque_tef.h"
#include "sales/frente_caixa_teste.h"
#include "sales/rotinas_venda.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zx::test {
namespace cheque_cupom_teste {

using Celulas = std::vector<std::pair<const char*, QString>>;

// Caption that the expected warnings carry in front of their text. Questions, required-field
// refusals and the CNPJ / CPF notice use other captions, which the tests write out in full.
const QString kAtencao = QStringLiteral("Atenção: ");

// A cheque of the grid, cell by cell.
Celulas cheque(const char* banco, const char* numero, const char* valor,
               const char* conta = "123") {
    // The due date is fourteen days after the 01/03/2026 emission that troca() sets, so a row
    // built here passes the due-date check. A test varies only bank, number, value and account.
    // The cells are typed in this order.
    return {{"BANCO", QString::fromLatin1(banco)},
            {"AGENCIA", QStringLiteral("0001")},
            {"NUMERO_CONTA", QString::fromLatin1(conta)},
            {"NUMERO_CHEQUE", QString::fromLatin1(numero)},
            {"VENCIMENTO", QStringLiteral("15/03/2026")},
            {"VALOR", QString::fromUtf8(valor)}};
}

// Fixture for both cheque dialogs. Each dialog is made on first use and then kept for the whole
// test, so showing it twice exercises one object with whatever state the first showing left in it.
class CupomChequeTest : public FrenteCaixaVendaTest {
protected:
    // The base fixture is set up first here and torn down last in TearDown, so the rows, dialogs
    // and globals of this class live entirely inside it.
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        // These are process-wide globals. Each test starts on-line whatever the one before it did,
        // and TearDown clears them again.
        modo_off_line = falha_conexao_servidor = false;
        usa_impressora_fiscal = QStringLiteral("Sim");
        executaCaixa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 7)");
        // Saved before the next line overwrites it, because TearDown has to put the real program
        // directory back.
        diretorio_anterior_ = diretorio_programa;
        diretorio_programa = pasta_.path();
        // QImage::save does not create directories, so the path must exist before the pictures are
        // written.
        QDir().mkpath(pasta_.filePath(QStringLiteral("picture/ecf")));
        // Any readable JPEG will do as a background, so a tiny grey square is enough.
        QImage figura(8, 8, QImage::Format_RGB32);
        figura.fill(Qt::gray);
        // One background for each dialog. With an unreadable one the dialog warns and leaves its
        // fields unfilled, which the last test provokes by overwriting the first of these files.
        for (const char* f : {"fnd_pagto_cheque.JPG", "fnd_pagto_cheque_tef.JPG"}) {
            figura.save(pasta_.filePath(QStringLiteral("picture/ecf/") + QLatin1String(f)), "JPG");
        }
        // The till reads its own copy: banks, cities and people live there.
        const char* caixa[] = {
            "INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')",
            "INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (237, 'BRADESCO')",
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', "
            "1058)",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (1, 'CONSUMIDOR', '2')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, ENDERECO, NUMERO_ENDERECO, "
            "BAIRRO, CIDADE, CNPJ_CPF, CLI_LIMITE_DEBITO_CHEQUE) VALUES (20, 'MARIA COMPRADORA', "
            "'2', 'RUA UM', '10', 'CENTRO', 10, '529.982.247-25', 1000)",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (21, 'PEDRO FORNECEDOR', "
            "'1')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) VALUES (23, "
            "'VICTOR VENDEDOR', '1', '2')",
        };
        // The people differ by role: 1 is the consumer, refused as a cheque holder; 20 is a
        // customer with address, CPF and a cheque limit of 1000; 21 is refused both as customer
        // and as seller; 23 is accepted as seller. Tests refer to them by these codes.
        for (const char* s : caixa) {
            executaCaixa(s);
        }
        empresa("TEF Discado");
        // Taking the messages also empties the list. Dropping the ones from the setup here means a
        // test's first comparison sees only its own.
        mensagens();
    }
    // The dialogs are destroyed first, while the database of the base fixture and the picture
    // directory still exist.
    void TearDown() override {
        grade_.reset();
        tef_.reset();
        modo_off_line = falha_conexao_servidor = false;
        diretorio_programa = diretorio_anterior_;
        usa_impressora_fiscal.clear();
        // An answer queued but not used would otherwise be given to the first question of the next
        // test.
        messages().answers.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    // The till company's switches: the TEF kind, the financial situation, the seller and the
    // birthday line.
    void empresa(const char* tipo_tef, const char* situacao = "1", const char* vendedor = "1",
                 const char* aniversario = "1") {
        // In the three switches with defaults, "1" leaves the feature off and "2" turns it on: "2"
        // opens the financial situation window at "Gravar", shows the seller field, or lets the
        // birthday line blink.
        db::Statement st(dm_frente_caixa->Firebird,
                         "UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '1', TIPO_TEF = :T, "
                         "CONSULTA_HISTORICO_CLIENTE = :S, IDENTIFICA_VENDEDOR_ECF = :V, "
                         "MOSTRA_ANIVERSARIO_CLIENTE_CF = :A WHERE CADASTRO = 1");
        st.param("T") = QString::fromLatin1(tipo_tef);
        st.param("S") = QString::fromLatin1(situacao);
        st.param("V") = QString::fromLatin1(vendedor);
        st.param("A") = QString::fromLatin1(aniversario);
        st.execute();
        // The update alone changes only the table. The session data has to be loaded again for the
        // new switches to reach the dialogs.
        carrega_dados_sessao_frente_caixa();
    }
    // The payment handed to a dialog. A customer of 0 means none was chosen yet. Seller 5 is not
    // among the people inserted above; with seller identification off it must simply come back
    // unchanged.
    static TrocaPagamento troca(double total, int cliente = 20, double outras = 0) {
        TrocaPagamento t;
        t.valor_total_documento = total;
        // The balance starts equal to the total even when other forms of payment are given, so a
        // test that mixes cheques with cash sets valor_saldo itself.
        t.valor_saldo = total;
        t.valor_pago_outras_formas = outras;
        t.cliente_selecionado = cliente;
        t.vendedor_selecionado = 5;
        // Days and due dates are counted from this day: 30 days give 31/03/2026, and 28/02/2026 is
        // refused as too early.
        t.data_emissao_documento = QStringLiteral("01/03/2026");
        return t;
    }
    // The grid dialog, made once and shown for each payment as the payment screen does.
    Tfrmmov_cupom_fiscal_forma_pagamento_cheque& grade() {
        // Made on first use, so a test can change the company's switches or spoil the background
        // picture before the dialog is built.
        if (!grade_) {
            grade_ = std::make_unique<Tfrmmov_cupom_fiscal_forma_pagamento_cheque>();
        }
        return *grade_;
    }
    Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef& tef() {
        if (!tef_) {
            tef_ = std::make_unique<Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef>();
        }
        return *tef_;
    }
    template <class Dialogo>
    TrocaPagamento paga(Dialogo& dialogo, const TrocaPagamento& entrada,
                        const std::function<void(Driver&)>& roteiro) {
        // Shows the dialog and lets the script work its window while mostra() has not yet
        // returned; the result reaches the caller through this variable. The entry is passed as
        // const, so one payment can be handed in several times and compared afterwards.
        TrocaPagamento saida;
        comJanelas([&] { saida = dialogo.mostra(entrada); }, {roteiro});
        return saida;
    }

    // The cast is unchecked: the grid must have a ModeloGrade as its direct model. Putting a proxy
    // model in between would invalidate every helper that goes through here.
    static ui::ModeloGrade& modelo(Driver& d) {
        return *static_cast<ui::ModeloGrade*>(
            d.controle<QTableView>(QStringLiteral("dbgcheques"))->model());
    }
    // Cells typed into the row being entered (a new one when none is), without storing it.
    static void digita(Driver& d, const Celulas& celulas) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcheques"));
        ui::ModeloGrade& m = modelo(d);
        db::ClientDataSet& ds = m.dataSet();
        d.foca(QStringLiteral("dbgcheques"));
        ui::Janela::executa([&] {
            // A row is appended only from Browse. When one is already being entered, the cells go
            // into that same row, which lets a test type a row in several calls or correct a
            // refused one.
            if (ds.state() == db::ClientDataSet::State::Browse) {
                ds.append();
            }
        });
        // Gives the grid a chance to take in the new row before rowCount() is read below.
        QCoreApplication::processEvents();
        // The row being entered is the last one of the model.
        const int linha = m.rowCount() - 1;
        for (const auto& [campo, texto] : celulas) {
            const QModelIndex i = m.index(linha, m.colunaDoCampo(campo));
            // Making the cell current is part of the test, not just positioning: entering a column
            // can have effects of its own, such as "Dias" proposing the value still missing.
            g->setCurrentIndex(i);
            m.setData(i, texto, Qt::EditRole);
            // Reactions to one cell are finished before the next is typed, so the order of the
            // cells in the list is the order the dialog sees.
            QCoreApplication::processEvents();
        }
    }
    // The row stored as the operator does it: Enter in the last column.
    static void grava_linha(Driver& d, const Celulas& celulas) {
        // An empty list is allowed: it stores the row already being entered, as it stands.
        digita(d, celulas);
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcheques"));
        ui::ModeloGrade& m = modelo(d);
        // Enter stores the row only from the last column, so the current cell is moved to
        // "TITULAR" before the key is sent.
        g->setCurrentIndex(m.index(m.rowCount() - 1, m.colunaDoCampo("TITULAR")));
        d.foca(QStringLiteral("dbgcheques"));
        d.tecla(Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The stored rows: bank, agency, account, number and value.
    static QStringList linhas_grade(db::ClientDataSet& ds) {
        db::ClientDataSet c;
        // Reading goes through a cloned cursor, so walking the rows neither moves the dialog's own
        // cursor nor disturbs a row being entered. A row still in entry is not listed, which is
        // how the tests tell a stored row from a refused one.
        c.cloneCursor(ds);
        QStringList r;
        for (c.first(); !c.eof(); c.next()) {
            // A stored row reads like "1|0001|123|900|100.00": the value has a point and two
            // decimals here, whatever the grid displays.
            r << QStringList{c.fieldByName("BANCO").asString(), c.fieldByName("AGENCIA").asString(),
                             c.fieldByName("NUMERO_CONTA").asString(),
                             c.fieldByName("NUMERO_CHEQUE").asString(),
                             QString::number(c.fieldByName("VALOR").asFloat(), 'f', 2)}
                     .join(u'|');
        }
        return r;
    }
    // Reads the current record, so on a returned data set the caller positions it with first()
    // beforehand.
    static QString campo(db::ClientDataSet& ds, const char* nome) {
        return ds.fieldByName(nome).asString();
    }

    // Empty until grade() is called. A test can reset it to have the next call build a new dialog
    // under changed switches.
    std::unique_ptr<Tfrmmov_cupom_fiscal_forma_pagamento_cheque> grade_;
    std::unique_ptr<Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef> tef_;
    // Holds the background pictures and is removed along with the fixture, after TearDown has
    // pointed diretorio_programa elsewhere.
    QTemporaryDir pasta_;
    QString diretorio_anterior_;
};

// Rows stored one after the other: what stays, what the operator is told.
TEST_F(CupomChequeTest, UmaLinhaSemBancoSomeEOMesmoChequeDuasVezesEhRecusado) {
    // The steps build on each other: "linhas" is the whole grid after the step, not just the row
    // it added. A refused row stays in entry and the next step types over it, so "no agency" works
    // only because the step before it was stored and left no agency behind. Bank 999 is turned
    // away without any message.
    struct Passo {
        const char* nome;
        Celulas celulas;
        QStringList mensagens;
        QStringList linhas;
    } passos[] = {
        {"unregistered bank", cheque("999", "900", "100,00"), {}, {}},
        {"first cheque", cheque("1", "900", "100,00"), {}, {"1|0001|123|900|100.00"}},
        {"same cheque again",
         cheque("1", "900", "50,00"),
         {kAtencao + QStringLiteral("O Cheque do Cliente MARIA COMPRADORA já se Encontra "
                                    "Cadastrado no Sistema. \r\rBanco        ==> 1 - BANCO DO "
                                    "BRASIL\rAgência     ==> 0001\rNº Conta   ==> 123\rNº "
                                    "Cheque ==> 900")},
         {"1|0001|123|900|100.00"}},
        {"another number, account in lower case",
         cheque("237", "901", "20.5", "ab12"),
         {},
         {"1|0001|123|900|100.00", "237|0001|AB12|901|20.50"}},
        {"no agency",
         {{"BANCO", QStringLiteral("1")}, {"NUMERO_CHEQUE", QStringLiteral("5")}},
         {kAtencao + QStringLiteral("Agência Bancária não Informado. Verifique...")},
         {"1|0001|123|900|100.00", "237|0001|AB12|901|20.50"}},
        {"no value",
         {{"BANCO", QStringLiteral("1")},
          {"AGENCIA", QStringLiteral("1")},
          {"NUMERO_CONTA", QStringLiteral("9")},
          {"NUMERO_CHEQUE", QStringLiteral("5")},
          {"VENCIMENTO", QStringLiteral("02/03/2026")}},
         {kAtencao + QStringLiteral("Valor do Cheque não Informado. Verifique...")},
         {"1|0001|123|900|100.00", "237|0001|AB12|901|20.50"}},
    };
    QStringList visto;
    paga(grade(), troca(300), [&](Driver& d) {
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.nome);
            grava_linha(d, p.celulas);
            // Taking the messages empties the list, so each step is compared with its own messages
            // only.
            EXPECT_EQ(mensagens(), p.mensagens);
            EXPECT_EQ(linhas_grade(grade().cheques()), p.linhas);
        }
        // 100,00 of the first cheque plus 20,50 of the second. The refused repeat of 50,00 and the
        // incomplete rows do not count.
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("120,50"));
        // Delete answered "no" keeps the row and still starts a new one; "yes" deletes it.
        db::ClientDataSet& ds = grade().cheques();
        // Two rows are stored at this point. "No" must leave both and "yes" must leave one, hence
        // "2+" and then "1+" below.
        for (bool sim : {false, true}) {
            // The row in entry is given up first, so that first() stands on a stored cheque when
            // Delete is pressed.
            ui::Janela::executa([&] { ds.cancel(); });
            ds.first();
            // Queued before the key, because the question is asked while the key press is still
            // being handled.
            messages().answers.push_back(sim);
            d.foca(QStringLiteral("dbgcheques"));
            d.tecla(Qt::Key_Delete);
            // The sign records whether a new row is in entry after the key: plus for yes, minus
            // for no.
            visto << QString::number(linhas_grade(ds).size()) +
                         (ds.state() == db::ClientDataSet::State::Insert ? u'+' : u'-');
        }
        EXPECT_EQ(mensagens(),
                  (QStringList{QStringLiteral("Confirmação: Desejas Realmente Excluir o Cheque do "
                                              "Cliente ?"),
                               QStringLiteral("Confirmação: Desejas Realmente Excluir o Cheque do "
                                              "Cliente ?")}));
        // Ctrl+Delete takes nothing away.
        ui::Janela::executa([&] { ds.cancel(); });
        d.foca(QStringLiteral("dbgcheques"));
        // No answer is queued and no message is expected afterwards: with Ctrl held the key does
        // not even ask, and the one remaining row stays.
        d.tecla(Qt::Key_Delete, Qt::ControlModifier);
        visto << QString::number(linhas_grade(ds).size());
        d.clica(QStringLiteral("btnsair"));
    });
    EXPECT_EQ(visto,
              (QStringList{QStringLiteral("2+"), QStringLiteral("1+"), QStringLiteral("1")}));
    // Also covers the Ctrl+Delete step, since the messages of the two plain Deletes were already
    // taken inside the script.
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(CupomChequeTest, DiasEVencimentoContamDaEmissaoEODiasPropoeOQueFalta) {
    // The cases are typed one after another into the same row, which is never stored. An empty
    // "vencimento" means the field must be null. A refused date clears the days as well, so
    // nothing of the previous case survives: after 15/03/2026 with 14 days, typing 28/02/2026
    // leaves both empty.
    struct Caso {
        const char* nome;
        Celulas celulas;
        const char* vencimento;
        const char* dias;
        QStringList mensagens;
    } casos[] = {
        {"30 days", {{"DIAS", QStringLiteral("30")}}, "31/03/2026", "30", {}},
        {"a due date", {{"VENCIMENTO", QStringLiteral("15/03/2026")}}, "15/03/2026", "14", {}},
        {"before the emission",
         {{"VENCIMENTO", QStringLiteral("28/02/2026")}},
         "",
         "",
         {kAtencao +
          QStringLiteral(
              "Data de Vencimento não pode ser menor que a Data de Emissão. Verifique")}},
        {"no digit at all", {{"VENCIMENTO", QStringLiteral("xx/xx")}}, "", "", {}},
        {"not a date",
         {{"VENCIMENTO", QStringLiteral("31/02/2026")}},
         "",
         "",
         {kAtencao + QStringLiteral("Data do Vencimento do Cheque não informado ou inválido. "
                                    "Verifique...31/02/2026")}},
    };
    paga(grade(), troca(300), [&](Driver& d) {
        db::ClientDataSet& ds = grade().cheques();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            digita(d, c.celulas);
            // A null date is turned into empty text before comparing, so that a cleared field and
            // a filled one can share one expected column.
            EXPECT_EQ(
                ds.fieldByName("VENCIMENTO").isNull()
                    ? QString()
                    : ds.fieldByName("VENCIMENTO").asDate().toString(QStringLiteral("dd/MM/yyyy")),
                QString::fromLatin1(c.vencimento));
            EXPECT_EQ(campo(ds, "DIAS"), QString::fromLatin1(c.dias));
            EXPECT_EQ(mensagens(), c.mensagens);
        }
        // Gives up the row the cases were typed into, so the amounts below start from an empty
        // grid.
        ui::Janela::executa([&] { ds.cancel(); });
        // 300.00 with 100.00 and 150.00 typed: "Dias" of a third row proposes the 50.00 left.
        grava_linha(d, cheque("1", "900", "100,00"));
        grava_linha(d, cheque("1", "901", "150,00"));
        // Only the bank is filled in, which leaves the value blank for "Dias" to propose.
        digita(d, {{"BANCO", QStringLiteral("1")}});
        ui::ModeloGrade& m = modelo(d);
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcheques"));
        // Nothing is typed into "Dias"; just arriving in the cell has to fill the value: 300,00 -
        // 100,00 - 150,00 = 50,00.
        g->setCurrentIndex(m.index(m.rowCount() - 1, m.colunaDoCampo("DIAS")));
        QCoreApplication::processEvents();
        EXPECT_EQ(
            m.data(m.index(m.rowCount() - 1, m.colunaDoCampo("VALOR")), Qt::DisplayRole).toString(),
            QStringLiteral("50,00"));
        // With the amount reached, "Dias" of an empty row sends the operator to "Gravar".
        digita(d, {{"VALOR", QStringLiteral("50")},
                   {"NUMERO_CHEQUE", QStringLiteral("902")},
                   {"AGENCIA", QStringLiteral("1")},
                   {"NUMERO_CONTA", QStringLiteral("2")},
                   {"DIAS", QStringLiteral("1")}});
        // Stores the row typed just above, without adding cells. The three cheques now add up to
        // 300,00, the whole amount.
        grava_linha(d, {});
        EXPECT_EQ(linhas_grade(ds).size(), 3);
        digita(d, {{"BANCO", QStringLiteral("1")}});
        // The same move that proposed 50,00 before now finds nothing left to pay, and the focus
        // goes to the button instead.
        g->setCurrentIndex(m.index(m.rowCount() - 1, m.colunaDoCampo("DIAS")));
        QCoreApplication::processEvents();
        EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
        // Enter in "Agência" of a row without a bank, with the amount reached, goes there too.
        ui::Janela::executa([&] { ds.cancel(); });
        d.foca(QStringLiteral("dbgcheques"));
        g->setCurrentIndex(m.index(m.rowCount() - 1, m.colunaDoCampo("AGENCIA")));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
        // Still three rows: neither of the two half-typed attempts may have been stored on the way
        // to the button.
        EXPECT_EQ(linhas_grade(ds).size(), 3);
        d.clica(QStringLiteral("btnsair"));
    });
}

// "Gravar" against what is left of the coupon, and the holder it hands back.
TEST_F(CupomChequeTest, GravarConfereOSaldoEOTitular) {
    // Which limit applies depends on the other forms of payment. With none, cheques may exceed the
    // coupon: 320,00 on 300 is accepted. Beside 50 in cash the balance is the ceiling: 260,00
    // against 250 is refused, 250,00 passes, and a balance of 0 has a message of its own.
    struct Caso {
        const char* nome;
        double outras, saldo;
        int cliente;
        Celulas titular;  // fields of the holder block typed, by control name
        const char* valor;
        QStringList mensagens;  // empty: accepted
        // Customer handed back on acceptance: 1, the consumer's code, stands for a holder who is
        // not registered. For refused cases it is not read.
        int devolvido;
    } casos[] = {
        {"cheques alone above the total", 0, 300, 20, {}, "320,00", {}, 20},
        {"beside cash, above the balance",
         50,
         250,
         20,
         {},
         "260,00",
         {kAtencao +
          QStringLiteral(
              "O Valor Pago em Cheque(s) não Pode ser Maior que R$  250,00. Verifique...")},
         0},
        {"beside cash, at the balance", 50, 250, 20, {}, "250,00", {}, 20},
        {"beside cash, no balance",
         50,
         0,
         20,
         {},
         "10,00",
         {kAtencao +
          QStringLiteral("Não há Saldo Disponível no Pagamento com Cheque(s). Verifique...")},
         0},
        {"the consumer",
         0,
         300,
         0,
         {{"edtcliente", QStringLiteral("1")}},
         "300,00",
         {kAtencao +
          QStringLiteral(
              "O Cliente CONSUMIDOR somente é utilizado nas Vendas a Vista. Verifique...")},
         0},
        {"unregistered holder with name and city",
         0,
         300,
         0,
         {{"edtnome", QStringLiteral("JOSE DA SILVA")},
          {"edtcidade", QStringLiteral("10")},
          {"edtfone", QStringLiteral("11987654321")}},
         "300,00",
         {},
         1},
        {"unregistered holder without a city",
         0,
         300,
         0,
         {{"edtnome", QStringLiteral("JOSE DA SILVA")}},
         "300,00",
         {QStringLiteral("Atenção Exclusão: Cidade do Cliente não informado. Preencha o campo para "
                         "poder salvar o registro...")},
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TrocaPagamento entrada = troca(300, c.cliente, c.outras);
        // Overrides the balance that troca() made equal to the total, so a case can have 50 paid
        // in cash and 250, or nothing, left.
        entrada.valor_saldo = c.saldo;
        const TrocaPagamento saida = paga(grade(), entrada, [&](Driver& d) {
            // For customer 20 this list is empty and the block is filled from the register. With
            // customer 0 the fields typed here are all the dialog knows of the holder.
            for (const auto& [nome, texto] : c.titular) {
                d.digita(QString::fromLatin1(nome), texto);
            }
            grava_linha(d, cheque("1", "900", c.valor));
            // Drops whatever was said while the fields and the row were entered, so that the next
            // comparison covers the button alone.
            mensagens();
            d.clica(QStringLiteral("btngravar"));
            EXPECT_EQ(mensagens(), c.mensagens);
        });
        EXPECT_EQ(saida.confirmado, c.mensagens.isEmpty());
        if (!saida.confirmado) {
            // A refusal hands back the customer that came in, not one typed in the dialog,
            // together with an empty set of cheques. The set must exist even then, since it is
            // read here.
            EXPECT_EQ(saida.cliente_selecionado, c.cliente);
            EXPECT_EQ(saida.cds_cheques_pagamento->recordCount(), 0);
            continue;
        }
        EXPECT_EQ(saida.cliente_selecionado, c.devolvido);
        EXPECT_EQ(saida.vendedor_selecionado, 5);
        // The total that returns is the sum paid in cheques, not the coupon's 300. The expected
        // text is converted by dropping the comma: "320,00" becomes 32000, then 320. This needs
        // exactly two decimals in the table.
        EXPECT_DOUBLE_EQ(saida.valor_total_documento,
                         QString::fromLatin1(c.valor).remove(u',').toDouble() / 100);
        db::ClientDataSet& r = *saida.cds_cheques_pagamento;
        ASSERT_EQ(r.recordCount(), 1);
        r.first();
        EXPECT_EQ(campo(r, "SEQ"), QStringLiteral("1"));
        // The city goes on the cheque by its name, its state apart.
        EXPECT_EQ(campo(r, "NOME_CIDADE"), QStringLiteral("CAMPINAS"));
        EXPECT_EQ(campo(r, "ESTADO"), QStringLiteral("SP"));
        if (c.devolvido == 1) {
            // The cheque row keeps the customer empty although the payment itself returns 1, so
            // the holder is known only by the typed name.
            EXPECT_TRUE(r.fieldByName("CLIENTE").isNull());
            EXPECT_EQ(campo(r, "NOME_CLIENTE"), QStringLiteral("JOSE DA SILVA"));
            // The grid row was stored without a holder, and the name from the block was put in its
            // place.
            EXPECT_EQ(campo(r, "TITULAR"), QStringLiteral("JOSE DA SILVA"));
            // Typed as the bare digits 11987654321 and stored with the mask applied.
            EXPECT_EQ(campo(r, "FONE_01_CLIENTE"), QStringLiteral("(11)98765-4321"));
        } else {
            EXPECT_EQ(campo(r, "CLIENTE"), QStringLiteral("20"));
            // Street and number are two columns of the register, joined with a comma on the
            // cheque.
            EXPECT_EQ(campo(r, "ENDERECO_CLIENTE"), QStringLiteral("RUA UM, 10"));
            EXPECT_EQ(campo(r, "TITULAR"), QStringLiteral("MARIA COMPRADORA"));
        }
    }
}

// A cheque the server already received is refused on-line; off-line it cannot be known.
TEST_F(CupomChequeTest, UmChequeJaNoServidorEhRecusadoSoComOServidor) {
    // Inserted on the server only; the till's own database knows nothing of this cheque. Bank,
    // agency, account and number are the ones both dialogs will enter below.
    executa(
        "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, BANCO, AGENCIA, "
        "NUMERO_CONTA, NUMERO_CHEQUE, VALOR, STATUS) VALUES (1, 1, 20, 1, '0001', '123', 900, "
        "80, 'Pendente')");
    // The two dialogs share this text up to the cheque number. The grid shows the number as 900,
    // while the TEF dialog shows it as typed, 000900; both still match the server's 900.
    const QString bloco = QStringLiteral(
        "O Cheque do Cliente MARIA COMPRADORA já se Encontra Cadastrado no Sistema. \r\rBanco    "
        "    ==> 1 - BANCO DO BRASIL\rAgência     ==> 0001\rNº Conta   ==> 123\rNº Cheque ==> ");
    struct Caso {
        const char* nome;
        bool tef;
        bool fora_do_ar;
        QStringList mensagens;
    } casos[] = {
        {"grid on-line", false, false, {kAtencao + bloco + QStringLiteral("900")}},
        {"grid off-line", false, true, {}},
        {"TEF on-line", true, false, {kAtencao + bloco + QStringLiteral("000900")}},
        {"TEF off-line", true, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set before the dialog is shown and set again by each case, so an off-line case does not
        // leak into the next.
        modo_off_line = c.fora_do_ar;
        TrocaPagamento saida;
        if (c.tef) {
            saida = paga(tef(), troca(80), [&](Driver& d) {
                // The value is not typed: the dialog proposes the 80 of the payment.
                const std::pair<const char*, const char*> campos[] = {
                    {"edtbanco", "1"},
                    {"edtagencia", "0001"},
                    {"edtconta", "123"},
                    {"edtcheque", "000900"},
                    {"edtvencimento", "15032026"},
                    {"edttitular", "MARIA COMPRADORA"}};
                for (const auto& [nome, texto] : campos) {
                    d.digita(QString::fromLatin1(nome), QString::fromLatin1(texto));
                }
                mensagens();
                d.clica(QStringLiteral("btngravar"));
                EXPECT_EQ(mensagens(), c.mensagens);
                if (!c.mensagens.isEmpty()) {
                    // After the refusal the operator is back at the first field of the cheque,
                    // since any part of its identification may be the wrong one.
                    EXPECT_EQ(d.focado(), QStringLiteral("edtbanco"));
                }
            });
        } else {
            saida = paga(grade(), troca(80), [&](Driver& d) {
                grava_linha(d, cheque("1", "900", "80,00"));
                mensagens();
                d.clica(QStringLiteral("btngravar"));
                EXPECT_EQ(mensagens(), c.mensagens);
            });
        }
        // Off-line the same cheque goes through, because no server can be asked about it.
        EXPECT_EQ(saida.confirmado, c.mensagens.isEmpty());
    }
}

// "TEF Dedicado" wants the bank, agency, account and number at full length.
TEST_F(CupomChequeTest, TefDedicadoExigeOsComprimentosCompletos) {
    // Each refused case is short in one field only, so the message names that field: "1" as bank
    // with a full account, then "0001" with an account of five digits. "TEF Discado" accepts both
    // short forms at once.
    struct Caso {
        const char* tipo;
        const char* banco;
        const char* conta;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {
        {"TEF Dedicado", "1", "123456789", "Digito do Banco Inválido. Verifique..."},
        {"TEF Dedicado", "0001", "12345", "Digito do Nº da Conta Bancária Inválido. Verifique..."},
        {"TEF Dedicado", "0001", "123456789", nullptr},
        {"TEF Discado", "1", "12345", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.banco + " " + c.conta);
        // The dialog is made in the first case and reused, so the last case also shows that a
        // change of TEF kind reaches a dialog that already exists.
        empresa(c.tipo);
        const TrocaPagamento saida = paga(tef(), troca(80), [&](Driver& d) {
            const std::pair<const char*, QString> campos[] = {
                {"edtbanco", QString::fromLatin1(c.banco)},
                {"edtagencia", QStringLiteral("1234")},
                {"edtagencia_digito", QStringLiteral("5")},
                {"edtconta", QString::fromLatin1(c.conta)},
                {"edtconta_digito", QStringLiteral("X")},
                {"edtcheque", QStringLiteral("000321")},
                {"edtcheque_digito", QStringLiteral("7")},
                {"edtdias", QStringLiteral("30")},
            };
            for (const auto& [nome, texto] : campos) {
                d.digita(QString::fromLatin1(nome), texto);
            }
            // Leaving "Dias" is what makes the dialog work out the due date: 01/03/2026 plus 30
            // days.
            d.foca(QStringLiteral("edtvalor"));
            EXPECT_EQ(d.texto(QStringLiteral("edtvencimento")), QStringLiteral("31/03/2026"));
            // The holder was not typed; it is proposed from customer 20.
            EXPECT_EQ(d.texto(QStringLiteral("edttitular")), QStringLiteral("MARIA COMPRADORA"));
            mensagens();
            d.clica(QStringLiteral("btngravar"));
            EXPECT_EQ(mensagens(), c.mensagem
                                       ? QStringList{kAtencao + QString::fromUtf8(c.mensagem)}
                                       : QStringList{});
        });
        ASSERT_EQ(saida.confirmado, c.mensagem == nullptr);
        if (!saida.confirmado) {
            continue;
        }
        db::ClientDataSet& r = *saida.cds_cheques_pagamento;
        ASSERT_EQ(r.recordCount(), 1);
        r.first();
        // Joining the fields compares the whole cheque at once. Bank "0001" comes back as 1 and
        // number "000321" as 321, without their leading zeros. The double bar is the account's
        // check digit, which is empty after an X was typed.
        EXPECT_EQ(QStringList({campo(r, "BANCO"), campo(r, "NOME_BANCO"), campo(r, "AGENCIA"),
                               campo(r, "AGENCIA_DIGITO_VERIFICADOR"), campo(r, "NUMERO_CONTA"),
                               campo(r, "NUMERO_CONTA_DIGITO_VERIFICADOR"),
                               campo(r, "NUMERO_CHEQUE"), campo(r, "CHEQUE_DIGITO_VERIFICADOR"),
                               campo(r, "DIAS"), campo(r, "TITULAR"), campo(r, "CNPJ_CPF_CLIENTE")})
                      .join(u'|'),
                  QStringLiteral("1|BANCO DO BRASIL|1234|5|") + QString::fromLatin1(c.conta) +
                      QStringLiteral("||321|7|30|MARIA COMPRADORA|529.982.247-25"));
        EXPECT_EQ(r.fieldByName("VENCIMENTO").asDate(), QDate(2026, 3, 31));
        EXPECT_DOUBLE_EQ(r.fieldByName("VALOR").asFloat(), 80.0);
        EXPECT_DOUBLE_EQ(saida.valor_total_documento, 80.0);
        EXPECT_EQ(saida.cliente_selecionado, 20);
    }
}

// Shown again, the TEF dialog shows the cheque it returned; the grid starts empty again.
TEST_F(CupomChequeTest, MostradosDeNovoOTefMostraOChequeEAGradeComecaVazia) {
    // No customer comes in, so the holder is typed by hand and the cheque returned is the only
    // source for the second showing further down.
    TrocaPagamento primeira = paga(tef(), troca(80, 0), [&](Driver& d) {
        const std::pair<const char*, const char*> campos[] = {
            {"edtnome", "JOSE DA SILVA"}, {"edtcidade", "10"},
            {"edtfone", "11987654321"},   {"edtcnpj_cpf", "52998224725"},
            {"edtbanco", "237"},          {"edtagencia", "12"},
            {"edtconta", "77"},           {"edtcheque", "55"},
            {"edtcheque_digito", "4"},    {"edtvencimento", "10032026"},
            {"edtvalor", "75.5"},         {"edttitular", "jose"}};
        for (const auto& [nome, texto] : campos) {
            d.digita(QString::fromLatin1(nome), QString::fromLatin1(texto));
        }
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList());
    });
    ASSERT_TRUE(primeira.confirmado);
    // The consumer's code again, for a holder given by name only.
    EXPECT_EQ(primeira.cliente_selecionado, 1);
    db::ClientDataSet& r = *primeira.cds_cheques_pagamento;
    r.first();
    EXPECT_EQ(campo(r, "FONE_01_CLIENTE"), QStringLiteral("(11)98765-4321"));
    EXPECT_EQ(campo(r, "CNPJ_CPF_CLIENTE"), QStringLiteral("529.982.247-25"));
    // Typed as "jose": the holder's name is stored in capitals.
    EXPECT_EQ(campo(r, "TITULAR"), QStringLiteral("JOSE"));
    // Only the due date was typed. The days follow from it: 01/03 to 10/03 is 9.
    EXPECT_EQ(campo(r, "DIAS"), QStringLiteral("9"));
    QStringList visto;
    // The payment just returned is handed in as the next entry, as when the operator reopens the
    // same form of payment.
    paga(tef(), primeira, [&](Driver& d) {
        for (const char* nome :
             {"edtbanco", "edtnome_banco", "edtagencia", "edtconta", "edtcheque",
              "edtcheque_digito", "edtvencimento", "edtdias", "edtvalor", "edttitular"}) {
            visto << d.texto(QString::fromLatin1(nome));
        }
        d.clica(QStringLiteral("btnsair"));
    });
    // The bank's name and the days were never typed; they have to be shown along with the rest.
    // The value typed as "75.5" appears as "75,50".
    EXPECT_EQ(visto, (QStringList{"237", "BRADESCO", "12", "77", "55", "4", "10/03/2026", "9",
                                  "75,50", "JOSE"}));
    // Leaving with Esc returns nothing: the cheque handed in stays as it was.
    const TrocaPagamento esc = paga(tef(), primeira, [&](Driver& d) {
        // A change that must be lost: the cheque inside the entry has to keep its 75,50 although
        // 10 was typed over it before Esc.
        d.digita(QStringLiteral("edtvalor"), QStringLiteral("10"));
        d.tecla(Qt::Key_Escape);
    });
    EXPECT_FALSE(esc.confirmado);
    esc.cds_cheques_pagamento->first();
    EXPECT_DOUBLE_EQ(esc.cds_cheques_pagamento->fieldByName("VALOR").asFloat(), 75.5);

    // Stores a row and leaves, so that the second showing of the same dialog object has something
    // it must have cleared.
    paga(grade(), troca(300), [&](Driver& d) {
        grava_linha(d, cheque("1", "900", "100,00"));
        d.clica(QStringLiteral("btnsair"));
    });
    paga(grade(), troca(300), [&](Driver& d) {
        EXPECT_EQ(linhas_grade(grade().cheques()), QStringList());
        // Only the cheques are cleared; the holder is filled in again from the customer of the
        // payment.
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("MARIA COMPRADORA"));
        d.clica(QStringLiteral("btnsair"));
    });
}

// The holder block: the cheque credit left (server, on-line only), a person who is no customer,
// the CNPJ / CPF check, F3 off-line and the birthday line blinking.
TEST_F(CupomChequeTest, OTitularMostraOSaldoDeChequesSoComOServidorERecusaQuemNaoEhCliente) {
    // A pending cheque of 300 on the server against the limit of 1000 in the till's register gives
    // the 700,00 expected below.
    executa(
        "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, VALOR, STATUS) VALUES "
        "(1, 1, 20, 300, 'Pendente')");
    for (bool fora : {false, true}) {
        SCOPED_TRACE(fora ? "off-line" : "on-line");
        modo_off_line = fora;
        paga(grade(), troca(100), [&](Driver& d) {
            // Off-line the pending cheques cannot be added up, so the field is hidden rather than
            // showing the full limit.
            EXPECT_EQ(d.visivel(QStringLiteral("edtsaldo_disponivel")), !fora);
            if (!fora) {
                EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_disponivel")), QStringLiteral("700,00"));
            }
            d.clica(QStringLiteral("btnsair"));
        });
    }
    modo_off_line = false;
    // Takes the place of the registration window and counts how often it is opened. It has to stay
    // alive while the script runs.
    TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
    paga(tef(), troca(100), [&](Driver& d) {
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("21"));
        // The code is checked when its field is left, so moving the focus is what brings the
        // message.
        d.foca(QStringLiteral("edtbanco"));
        EXPECT_EQ(mensagens(), QStringList{kAtencao + QStringLiteral("PEDRO FORNECEDOR não está "
                                                                     "configurado como Cliente. "
                                                                     "Verifique...")});
        // A refused person leaves nothing behind, although customer 20 had filled the block when
        // the dialog opened.
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QString());
        EXPECT_EQ(d.texto(QStringLiteral("edttitular")), QString());
        // Letters in the code are refused with a beep.
        int bipes = 0;
        // The refused key is observed through this hook, which makes the beep countable.
        tef().aviso_tecla_recusada = [&bipes] { ++bipes; };
        d.foca(QStringLiteral("edtcliente"));
        d.tecla(Qt::Key_A);
        EXPECT_EQ(bipes, 1);
        d.digita(QStringLiteral("edtcliente"), QString());
        d.tecla(Qt::Key_Backspace);
        // The check digits do not fit, so leaving the field must bring the message and pull the
        // focus back into it.
        d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("123.456.789-00"));
        d.foca(QStringLiteral("edtie_rg"));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Mensagem: C.N.P.J. ou C.P.F. Inválido. "
                                                          "Verifique...")});
        EXPECT_EQ(d.focado(), QStringLiteral("edtcnpj_cpf"));
        d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("52998224725"));
        d.foca(QStringLiteral("edtie_rg"));
        // Bare digits are accepted and the mask is applied when the field is left.
        EXPECT_EQ(d.texto(QStringLiteral("edtcnpj_cpf")), QStringLiteral("529.982.247-25"));
        d.foca(QStringLiteral("edtcliente"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Informações do Cheque"));
        // Off-line the same key must give only a message. The flag goes back right after the key,
        // so the rest of the script runs on-line.
        modo_off_line = true;
        d.foca(QStringLiteral("edtcliente"));
        d.tecla(Qt::Key_F3);
        modo_off_line = false;
        EXPECT_EQ(mensagens(), QStringList{kAtencao + QStringLiteral("Não Foi Possível Estabelecer "
                                                                     "Conexão com o Servidor. "
                                                                     "Verifique...")});
        d.clica(QStringLiteral("btnsair"));
    });
    // Just the on-line F3 opened the window; the off-line one was stopped before it.
    EXPECT_EQ(cadastro.aberturas, 1);
}

// The keys of the holder block and of the bank, through the windows.
TEST_F(CupomChequeTest, F4ConsultaTitularCidadeEBancoEEnterNoClienteVaiAoCheque) {
    // The second argument is the code the operator picks in the lookup: customer 20, city 10, bank
    // 237. The registration windows below return nothing and only count.
    TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 20);
    TelaSubstituta cidades(QStringLiteral("frmcons_cidade"), 10);
    TelaSubstituta bancos(QStringLiteral("frmcons_banco"), 237);
    TelaSubstituta cadastro_banco(QStringLiteral("frmcad_banco"));
    TelaSubstituta cadastro_cidade(QStringLiteral("frmcad_cidade"));
    QStringList visto;
    paga(grade(), troca(100, 0), [&](Driver& d) {
        d.foca(QStringLiteral("edtcliente"));
        // Both filters are switched on beforehand, so the "1" recorded below proves that the
        // lookup itself narrowed the search to customers.
        consulta_fornecedores = consulta_vendedores = true;
        d.tecla(Qt::Key_F4);
        visto << d.texto(QStringLiteral("edtnome")) + u'/' + d.texto(QStringLiteral("edtcidade")) +
                     u'/' +
                     QString::number(consulta_clientes && !consulta_fornecedores &&
                                     !consulta_vendedores);
        // The lookup of the holder already brought city 10. It is cleared, so the code read
        // afterwards can come only from the city lookup.
        d.digita(QStringLiteral("edtcidade"), QString());
        d.tecla(Qt::Key_Backspace);
        d.tecla(Qt::Key_F4);
        visto << d.texto(QStringLiteral("edtcidade")) + u'/' +
                     d.texto(QStringLiteral("edtnome_cidade"));
        // F3 registers a city; the coupon's screen is in force again afterwards.
        d.janela()->activateWindow();
        d.foca(QStringLiteral("edtcidade"));
        d.tecla(Qt::Key_F3);
        // The screen number is recorded after the registration window has closed, to see that the
        // coupon's own number was restored.
        visto << QString::number(cadastro_cidade.aberturas) + u'/' +
                     QString::number(tela_sistema_atual);
        d.foca(QStringLiteral("edtcliente"));
        d.tecla(Qt::Key_Return);
        // Seller identification is off, so Enter goes straight from the customer to the grid.
        visto << d.focado();
        // The grid starts in "Banco"; F4 there looks the bank up, F3 registers one on-line only.
        db::ClientDataSet& ds = grade().cheques();
        visto << QString::number(
            d.controle<QTableView>(QStringLiteral("dbgcheques"))->currentIndex().column());
        d.tecla(Qt::Key_F4);
        visto << campo(ds, "BANCO") + u'/' + campo(ds, "NOME_BANCO");
        // The column's button does the same.
        ui::Janela::executa([&] { ds.fieldByName("BANCO").setText(QStringLiteral("1")); });
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcheques"));
        ui::ModeloGrade& m = modelo(d);
        const QRect celula = g->visualRect(m.index(m.rowCount() - 1, m.colunaDoCampo("BANCO")));
        // The button is drawn at the right end of the cell, so the click lands half a cell height
        // in from the edge. The bank was set to 1 just before; reading 237 again, with a second
        // opening counted, shows that the button worked.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          QPoint(celula.right() - celula.height() / 2, celula.center().y()));
        visto << campo(ds, "BANCO") + u'/' + campo(ds, "NOME_BANCO") + u'/' +
                     QString::number(bancos.aberturas);
        // A closed window leaves none active offscreen: the operator is back in the grid.
        const auto na_grade = [&] {
            d.janela()->activateWindow();
            d.foca(QStringLiteral("dbgcheques"));
        };
        na_grade();
        d.tecla(Qt::Key_F3);
        // Off for this one key only: registering a bank needs the server, and the message below is
        // the sign that it was refused.
        modo_off_line = true;
        na_grade();
        d.tecla(Qt::Key_F3);
        modo_off_line = false;
        visto << titulo_tela_atual;
        d.clica(QStringLiteral("btnsair"));
    });
    // Guards the comparison that follows: with a screen number of 0, a value that was never
    // restored could pass as correct.
    ASSERT_GT(telaCupomFiscal(), 0);
    EXPECT_EQ(visto, (QStringList{"MARIA COMPRADORA/10/1", "10/CAMPINAS - SP",
                                  QStringLiteral("1/%1").arg(telaCupomFiscal()), "dbgcheques",
                                  "0", "237/BRADESCO", "237/BRADESCO/2", "Informações do Cheque"}));
    // F3 was pressed twice in the grid but opened the window only on-line.
    EXPECT_EQ(cadastro_banco.aberturas, 1);
    EXPECT_EQ(mensagens(), QStringList{kAtencao + QStringLiteral("Não Foi Possível Estabelecer "
                                                                 "Conexão com o Servidor. "
                                                                 "Verifique...")});
    // The consumer from the lookup is told and leaves the block empty.
    TelaSubstituta consumidor(QStringLiteral("frmcons_pessoa"), 1);
    visto.clear();
    paga(tef(), troca(100), [&](Driver& d) {
        d.foca(QStringLiteral("edtcliente"));
        // In the TEF dialog there is no grid, and Enter in the customer goes to the bank instead.
        d.tecla(Qt::Key_Return);
        visto << d.focado();
        d.tecla(Qt::Key_F4);
        visto << d.texto(QStringLiteral("edtnome_banco"));
        d.foca(QStringLiteral("edtcliente"));
        d.tecla(Qt::Key_F4);
        // The block held customer 20 when the dialog opened. Picking the consumer must empty it,
        // so both names are blank and just the slash remains.
        visto << d.texto(QStringLiteral("edtnome")) + u'/' + d.texto(QStringLiteral("edttitular"));
        d.clica(QStringLiteral("btnsair"));
    });
    EXPECT_EQ(visto, (QStringList{"edtbanco", "BRADESCO", "/"}));
    EXPECT_EQ(mensagens(), QStringList{kAtencao + QStringLiteral("CONSUMIDOR somente é Utilizado "
                                                                 "nas Vendas a Vista. "
                                                                 "Verifique...")});
}

// With seller identification the seller is shown, reached by Enter and checked at "Gravar".
TEST_F(CupomChequeTest, ComIdentificacaoDoVendedorSoUmVendedorPassa) {
    empresa("TEF Discado", "1", "2");
    // A person who is no seller, no seller at all, and a valid one. The first two must be stopped
    // at "Gravar" even though the payment came in with a valid seller.
    struct Caso {
        const char* vendedor;
        QStringList mensagens;
    } casos[] = {
        {"21",
         {kAtencao + QStringLiteral("PEDRO FORNECEDOR não está configurado como Vendedor. "
                                    "Verifique...")}},
        {"", {kAtencao + QStringLiteral("Vendedor não Informado ou Inexistente. Verifique...")}},
        {"23", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vendedor);
        TrocaPagamento entrada = troca(100);
        entrada.vendedor_selecionado = 23;
        const TrocaPagamento saida = paga(grade(), entrada, [&](Driver& d) {
            EXPECT_TRUE(d.visivel(QStringLiteral("edtvendedor")));
            EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")),
                      QStringLiteral("VICTOR VENDEDOR"));
            d.foca(QStringLiteral("edtcliente"));
            d.tecla(Qt::Key_Return);
            // With identification on, the seller field comes between the customer and the cheques.
            EXPECT_EQ(d.focado(), QStringLiteral("edtvendedor"));
            grava_linha(d, cheque("1", "900", "100,00"));
            // Set directly on the control, with no keys and no change of focus, so that the check
            // at "Gravar" has to catch it alone.
            d.controle<QLineEdit>(QStringLiteral("edtvendedor"))
                ->setText(QString::fromLatin1(c.vendedor));
            mensagens();
            d.clica(QStringLiteral("btngravar"));
            EXPECT_EQ(mensagens(), c.mensagens);
        });
        EXPECT_EQ(saida.confirmado, c.mensagens.isEmpty());
        // The refused cases return 23 too: it is the seller that came in, not the one typed.
        EXPECT_EQ(saida.vendedor_selecionado, 23);
    }
    // The payment screen of the next coupon makes its dialogs again.
    empresa("TEF Discado");
    // The existing dialog was made with the seller field switched on. A new one is needed to see
    // the field hidden.
    grade_.reset();
    paga(grade(), troca(100), [&](Driver& d) {
        EXPECT_FALSE(d.visivel(QStringLiteral("edtvendedor")));
        d.clica(QStringLiteral("btnsair"));
    });
}

// What the financial situation window was opened with, and its answer.
struct SituacaoCheque {
    explicit SituacaoCheque(QString resposta) {
        // The registered function keeps a pointer to this object, so the object must live as long
        // as the registration; the destructor ends both together.
        registerScreen(QStringLiteral("frmcons_situacao_financeira_cliente"),
                       [this, resposta](QWidget* pai) -> std::unique_ptr<QDialog> {
                           ++aberturas;
                           // The globals are copied at the moment the window opens, because
                           // "Gravar" clears its switches again before the test could look at
                           // them.
                           cliente = cliente_selecionado;
                           valor = valor_venda_cheque;
                           analisa_cheque = analisa_limite_cheque;
                           na_venda = situacao_financeira_na_venda;
                           // The answer travels through this global. How the window is closed does
                           // not matter, which is why it can simply be rejected.
                           texto_retorno = resposta;
                           auto d = std::make_unique<QDialog>(pai);
                           // Runs as soon as the window's event loop starts, so the modal window
                           // closes by itself and the script is not blocked.
                           QTimer::singleShot(0, d.get(), &QDialog::reject);
                           return d;
                       });
    }
    ~SituacaoCheque() { unregisterScreen(QStringLiteral("frmcons_situacao_financeira_cliente")); }
    // While this is 0 the other fields hold just their defaults, so the test reads them only after
    // an opening was expected.
    int aberturas = 0;
    int cliente = 0;
    double valor = 0;
    bool analisa_cheque = false;
    bool na_venda = false;
};

// "Gravar" asks the customer's financial situation when the company wants it and the server
// answers; anything but "ok" keeps the dialog open.
TEST_F(CupomChequeTest, GravarConsultaASituacaoFinanceiraSoComOServidor) {
    empresa("TEF Discado", "2");
    // Two different refusals, an empty answer and "nao", show that just "ok" lets the payment
    // through. Off-line the answer is empty as well, yet the payment is accepted, since the window
    // is never opened.
    struct Caso {
        const char* nome;
        bool tef;
        const char* resposta;
        bool fora_do_ar;
        int aberturas;
        bool confirmado;
    } casos[] = {
        {"grid, ok", false, "ok", false, 1, true},
        {"grid, refused", false, "", false, 1, false},
        {"grid, off-line", false, "", true, 0, true},
        {"TEF, ok", true, "ok", false, 1, true},
        {"TEF, refused", true, "nao", false, 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Registered anew for each case and released at the end of it, so the count starts at 0
        // every time.
        SituacaoCheque situacao(QString::fromLatin1(c.resposta));
        modo_off_line = c.fora_do_ar;
        bool aberta = false;
        const auto grava = [&](Driver& d) {
            d.clica(QStringLiteral("btngravar"));
            // Looked at right after the click, while the script still runs: an accepted payment
            // has closed the dialog, a refused one has left it on the screen.
            aberta = d.janela()->isVisible();
        };
        const TrocaPagamento saida =
            c.tef ? paga(tef(), troca(90),
                         [&](Driver& d) {
                             d.digita(QStringLiteral("edtbanco"), QStringLiteral("1"));
                             d.digita(QStringLiteral("edtagencia"), QStringLiteral("1"));
                             d.digita(QStringLiteral("edtconta"), QStringLiteral("2"));
                             d.digita(QStringLiteral("edtcheque"), QStringLiteral("3"));
                             // Zero days make the cheque due on the day of emission, which is not
                             // before it and therefore valid.
                             d.digita(QStringLiteral("edtdias"), QStringLiteral("0"));
                             d.foca(QStringLiteral("edtvalor"));
                             grava(d);
                         })
                  : paga(grade(), troca(90), [&](Driver& d) {
                        grava_linha(d, cheque("1", "900", "90,00"));
                        grava(d);
                    });
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(situacao.aberturas, c.aberturas);
        EXPECT_EQ(aberta, !c.confirmado);
        EXPECT_EQ(saida.confirmado, c.confirmado);
        if (c.aberturas > 0) {
            EXPECT_EQ(situacao.cliente, 20);
            EXPECT_DOUBLE_EQ(situacao.valor, 90.0);
            // Only the TEF dialog asks for the cheque limit to be looked at; the grid opens the
            // same window without it.
            EXPECT_EQ(situacao.analisa_cheque, c.tef);
            EXPECT_TRUE(situacao.na_venda);
        }
        // The switches are cleared afterwards.
        EXPECT_FALSE(analisa_limite_cheque);
        EXPECT_FALSE(situacao_financeira_na_venda);
    }
}

// The birthday line blinks every 500 ms once a holder born today is typed.
TEST_F(CupomChequeTest, OAniversarioDoTitularPisca) {
    empresa("TEF Discado", "1", "1", "2");
    // Written to the till's copy before the holder is typed, because the dialog reads the person
    // when the code field is left.
    db::Statement st(dm_frente_caixa->Firebird,
                     "UPDATE CAD_PESSOA SET CLI_DATA_NASCIMENTO = :D WHERE CADASTRO = 20");
    // Worked out from the current date, as the birthday is compared with today and a fixed date
    // would fit one day a year.
    st.param("D") = QDate::currentDate().addYears(-30);
    st.execute();
    paga(grade(), troca(100, 0), [&](Driver& d) {
        TitularChequeFrenteCaixa& t = *grade().titular;
        // No customer came in with the payment, so there is nobody to greet yet.
        EXPECT_FALSE(t.Timer1->isActive());
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("20"));
        d.foca(QStringLiteral("edtcidade"));
        ASSERT_TRUE(t.Timer1->isActive());
        EXPECT_EQ(t.Timer1->interval(), 500);
        EXPECT_FALSE(t.lblaniversario->text().isEmpty());
        const bool antes = t.lblaniversario->isVisible();
        // The tick is called by hand instead of waiting half a second. No events are processed
        // between these calls, so a real tick cannot slip in and turn the label once more.
        t.Timer1Timer();
        EXPECT_NE(t.lblaniversario->isVisible(), antes);
        t.Timer1Timer();
        EXPECT_EQ(t.lblaniversario->isVisible(), antes);
        // Changing to a person who is refused must stop the timer and also hide the line,
        // whichever phase of the blinking it was in.
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("21"));
        d.foca(QStringLiteral("edtcidade"));
        EXPECT_FALSE(t.Timer1->isActive());
        EXPECT_FALSE(t.lblaniversario->isVisible());
        d.clica(QStringLiteral("btnsair"));
    });
}

// "Gravar" of the TEF dialog refuses in order, with the focus on the field to mend.
TEST_F(CupomChequeTest, GravarDoTefRecusaCadaCampoEmOrdem) {
    // Shared ending of the messages for a required field; each case puts its own caption and field
    // name in front.
    const QString falta = QStringLiteral(
        " não informado. Preencha o campo para poder salvar o "
        "registro...");
    // Each case spoils one field of an otherwise complete cheque, so the message and the focus can
    // be traced to that field. Bank 999 is not registered and counts as not informed.
    struct Caso {
        const char* nome;
        const char* campo;  // emptied or retyped before "Gravar"
        const char* texto;
        double outras;
        QString mensagem;
        const char* foco;
    } casos[] = {
        {"no CNPJ / CPF", "edtcnpj_cpf", "", 0,
         QStringLiteral("Atenção Exclusão: Cnpj / Cpf do Cliente") + falta, "edtcnpj_cpf"},
        {"no bank", "edtbanco", "999", 0,
         kAtencao + QStringLiteral("Banco não Informado. Verifique..."), "edtbanco"},
        {"no agency", "edtagencia", "", 0, QStringLiteral("Atenção Exclusão: Agência") + falta,
         "edtagencia"},
        {"no cheque number", "edtcheque", "", 0,
         QStringLiteral("Atenção Exclusão: Nº Cheque") + falta, "edtcheque"},
        {"due before the emission", "edtvencimento", "28022026", 0,
         kAtencao + QStringLiteral("Data do Vencimento não pode ser Menor que a Data da Emissão. "
                                   "Verifique..."),
         "edtvencimento"},
        {"no value", "edtvalor", "0", 0,
         kAtencao + QStringLiteral("Valor do Cheque Inválido. Verifique..."), "edtvalor"},
        {"no holder name", "edttitular", "", 0,
         QStringLiteral("Atenção Exclusão: Títular do Cheque") + falta, "edttitular"},
        {"above the balance beside cash", "edtvalor", "60", 50,
         kAtencao + QStringLiteral("O Valor Pago em Cheque(s) não Pode ser Maior que R$  30,00. "
                                   "Verifique..."),
         "edtvalor"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TrocaPagamento entrada = troca(80, 20, c.outras);
        // Far below the proposed 80, yet it stops only the last case: the balance limits cheques
        // only when another form was used. There 60 beside 50 in cash exceeds the 30 left.
        entrada.valor_saldo = 30;
        const TrocaPagamento saida = paga(tef(), entrada, [&](Driver& d) {
            // The spoiled field comes last in the list, so it overwrites a valid entry made before
            // it. CNPJ / CPF, value and holder are not listed because the dialog fills them
            // itself.
            const std::pair<const char*, const char*> campos[] = {
                {"edtbanco", "1"},  {"edtagencia", "1"}, {"edtconta", "2"},
                {"edtcheque", "3"}, {"edtdias", "0"},    {c.campo, c.texto}};
            for (const auto& [nome, texto] : campos) {
                d.digita(QString::fromLatin1(nome), QString::fromLatin1(texto));
                // An empty text types nothing that would replace the old content, so Backspace
                // removes it.
                if (!*texto) {
                    d.tecla(Qt::Key_Backspace);
                }
            }
            // Moves off the spoiled field so that its own check on leaving runs now. Those
            // messages are dropped, and "Gravar" has to refuse by itself.
            d.foca(QStringLiteral("edtie_rg"));
            mensagens();
            d.clica(QStringLiteral("btngravar"));
            EXPECT_EQ(mensagens(), QStringList{c.mensagem});
            EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        });
        EXPECT_FALSE(saida.confirmado);
    }
}

// Without its background picture the dialog says so and is not readied.
TEST_F(CupomChequeTest, SemAImagemDeFundoODialogoAvisaENaoSePrepara) {
    // The file is kept but its content is no image, which makes loading fail. This happens before
    // grade() is first called, so the dialog never sees the good picture.
    QFile figura(pasta_.filePath(QStringLiteral("picture/ecf/fnd_pagto_cheque.JPG")));
    ASSERT_TRUE(figura.open(QIODevice::WriteOnly | QIODevice::Truncate));
    figura.write("no picture");
    // Closed before the dialog opens, so that the new content is on disk when it is read.
    figura.close();
    paga(grade(), troca(100), [&](Driver& d) {
        // Customer 20 was handed in, so an empty name shows that the preparation stopped before
        // the holder was filled.
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QString());
        d.clica(QStringLiteral("btnsair"));
    });
    // Kept in a variable because a second call would find the list already emptied.
    const QStringList vistas = mensagens();
    ASSERT_EQ(vistas.size(), 1);
    // Only the beginning is compared; the rest of the message is left open.
    EXPECT_TRUE(vistas.at(0).startsWith(
        QStringLiteral("Atenção: Não foram encontradas as imagens de fundo das telas de ECF.")));
}

}  // namespace cheque_cupom_teste
}  // namespace zx::test
