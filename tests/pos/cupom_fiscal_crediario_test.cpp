// The store-credit and agreement dialogs of the payment screen through their windows, on a till
// database beside the server: instalments and their cents, due dates on the customer's fixed day,
// the store-credit limit with and without the password, the agreement held to what the coupon
// lacks and to its own limit, the customers refused, the till off-line and the financial situation.

#include "app/sessao.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "platform/ui/formato.h"
#include "pos/telas_situacao_financeira.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_convenio.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_crediario.h"
#include "sales/frente_caixa_teste.h"
#include "sales/rotinas_venda.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

namespace zx::test {
namespace crediario_cupom_teste {

// Drives the two payment dialogs as an operator would: a test sets rows and company switches,
// opens a dialog with abre, types, presses OK, then compares the messages, the windows opened and
// the exchange record handed back. The fixture keeps two databases, the server's and the till's,
// so a test can change one or both and see which the dialog read. Clock, off-line flags, session
// and program directory are global state, so SetUp fixes them and TearDown puts back what would
// leak. Switches and customer rows must be written before abre, since the dialogs load them while
// opening. Expected texts are compared whole, down to the spacing.
const QString kCredAtencao = QStringLiteral("Atenção: ");
// The off-line test types this same password from a literal in its case table, so the two must
// change together.
const QString kCredSenhaCaixa = QStringLiteral("GERENTE");
const QString kCredSenhaServidor = QStringLiteral("Modelo-de-Teste-1");

// Tells abre which dialog to build, so that one case table can run the same steps over both.
enum class KCredDialogo { Crediario, Convenio };

// Holds one dialog at a time: janela_ and troca_ describe the latest abre, so a test closes a
// dialog before opening the next. Customer 10 is the valid one and belongs to agreement 20, which
// closes on day 10; codes 1 and 11 are there to be refused.
class CrediarioConvenioTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        registra_telas_situacao_financeira();
        // The password window is reached through this global hook. TearDown clears it again.
        mostra_senha_prevencao = executa_senha_prevencao;
        modo_off_line = falha_conexao_servidor = false;
        usa_impressora_fiscal = QStringLiteral("Sim");
        // The 9th is one day before the agreement's closing day, so a purchase made today falls
        // due on 10/03/2026.
        hoje(QDate(2026, 3, 9));
        executaCaixa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 7)");
        // The same people go to both databases, so a dialog finds them whichever side it reads.
        // Code 1 uses UPDATE OR INSERT because that works whether or not the row already exists.
        for (const std::string& sql : {
                 std::string("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) "
                             "VALUES (1, 'CONSUMIDOR', '2') MATCHING (CADASTRO)"),
                 std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, "
                             "CON_DIA_FECHAMENTO_CONVENIO) VALUES (20, 'EMPRESA CONVENIADA', '1', "
                             "10)"),
                 std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, NUMERO_ENDERECO, "
                             "BAIRRO, TIPO_CLIENTE, CLI_CONVENIO) VALUES (10, 'CLIENTE DEZ', "
                             "'RUA A', '15', 'CENTRO', '2', 20)"),
                 std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (11, "
                             "'SO FORNECEDOR', '1')"),
             }) {
            executa(sql);
            executaCaixa(sql);
        }
        // The baseline is no financial situation window, no password and a visible instalment
        // count. In these switches '2' turns the behaviour on and '1' turns it off; tests override
        // them one by one.
        caixa(
            "CONSULTA_HISTORICO_CLIENTE = '1', USA_SENHA_VENDA_CREDIARIO = '1', "
            "INFORMA_PARCELA_CREDIARIO_ECF = '2'");
        // The dialogs' background pictures beside the program.
        diretorio_anterior_ = diretorio_programa;
        // The pictures are looked up under the program directory, so it is pointed at a temporary
        // folder. The old value has to be saved first, because TearDown restores it from
        // diretorio_anterior_.
        diretorio_programa = pasta_.path();
        QDir().mkpath(pasta_.filePath(QStringLiteral("picture/ecf")));
        QImage figura(8, 8, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled. The content does not matter here,
        // only that a loadable picture exists under each name.
        figura.fill(Qt::gray);
        for (const char* f : {"fnd_crediario.JPG", "fnd_convenio.JPG"}) {
            figura.save(pasta_.filePath(QStringLiteral("picture/ecf/") + QLatin1String(f)), "JPG");
        }
        // Reading the messages also empties the list, so whatever the preparation produced cannot
        // be counted against the first check of a test.
        mensagens();
    }
    // Undoes the globals before the base class takes its own state down. The dialog goes first,
    // while the databases behind it are still there.
    void TearDown() override {
        diretorio_programa = diretorio_anterior_;
        // The QPointer is null when the dialog has already been destroyed, so this deletes just a
        // window that a failed or unfinished test left behind.
        if (janela_) {
            delete janela_.data();
        }
        relogio = [] { return QDateTime::currentDateTime(); };
        mostra_senha_prevencao = nullptr;
        usa_impressora_fiscal.clear();
        modo_off_line = falha_conexao_servidor = false;
        cliente_selecionado = 0;
        texto_retorno.clear();
        // A scripted answer that no question used up would otherwise answer the first question of
        // the next test.
        messages().answers.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    // Freezes the clock at 10:00 of the given day, captured by value. It lasts until the next call
    // or TearDown, so due dates and day counts do not depend on when the tests run.
    static void hoje(const QDate& dia) {
        relogio = [dia] { return QDateTime(dia, QTime(10, 0)); };
    }
    // The till company's switches.
    void caixa(const std::string& set) {
        executaCaixa("UPDATE CAD_EMPRESA SET " + set + " WHERE CADASTRO = 1");
        // The switches are read from the session, so it is reloaded after the row changes. Call
        // this before abre.
        carrega_dados_sessao_frente_caixa();
    }
    // The customer's row on both databases.
    void cliente(const std::string& set) {
        // Both databases get the same change. The test that needs them to differ writes to one
        // side by itself.
        executa("UPDATE CAD_PESSOA SET " + set + " WHERE CADASTRO = 10");
        executaCaixa("UPDATE CAD_PESSOA SET " + set + " WHERE CADASTRO = 10");
    }
    // An open title of the customer on the server (`convenio` > 0: charged to that agreement).
    void titulo(int numero, double saldo, const char* vencimento, int convenio = 0) {
        db::Statement st(banco(),
                         "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
                         "NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, "
                         "NUMERO_DOCUMENTO, CONVENIO) VALUES (1, 'NF', 'NF', 10, :N, '1', 1, "
                         "'2026-02-01', :V, :S, :S, :N, :C)");
        // The named parameters are used twice: N fills both the number and the document number, S
        // both the value and the balance, so the title is wholly unpaid and its full amount counts
        // as debt.
        st.param("N") = numero;
        st.param("V") = QString::fromLatin1(vencimento);
        st.param("S") = saldo;
        // A title outside any agreement carries a null, not a 0, which is what separates
        // store-credit debt from agreement debt.
        st.param("C") = convenio > 0 ? db::Value(convenio) : db::Value();
        st.execute();
    }
    // Creates the administrator on the till's database alone, which is the one at hand when the
    // server cannot be reached.
    void usuarioCaixa() {
        db::Statement st(
            dm_frente_caixa->Firebird,
            "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, SENHA, "
            "ADMINISTRADOR_SISTEMA, INATIVO) VALUES (1, 11, 'GERENTE DO CAIXA', 'GERENTE', :SENHA, "
            "'2', '1')");
        // The column holds a hash, so the password goes through the program's own hashing; plain
        // text in the row would not match what is typed.
        st.param("SENHA") = schema::geraHashSenha(kCredSenhaCaixa, 1000);
        st.execute();
    }
    // Builds the exchange record from base_, opens the dialog and returns a driver for it. `valor`
    // is the amount proposed, `falta` what the coupon still lacks, `codigo` the customer. A
    // customer who is refused closes the dialog before this returns, so such callers check
    // aberta() and ignore the driver.
    Driver abre(KCredDialogo qual, double valor, double falta = 0, int codigo = 10,
                const QString& emissao = QStringLiteral("09/03/2026")) {
        TrocaPagamento troca = base_;
        troca.valor_total_documento = valor;
        troca.valor_saldo = falta;
        troca.cliente_selecionado = codigo;
        troca.data_emissao_documento = emissao;
        // The result record starts as a copy of the request with its own address, which devolve_em
        // needs to outlive the dialog. Because it is a member, it can still be read after the
        // window is gone.
        troca_ = troca;
        JanelaPagamentoFrenteCaixa* j = nullptr;
        if (qual == KCredDialogo::Crediario) {
            j = new Tfrmmov_cupom_fiscal_forma_pagamento_crediario(troca);
        } else {
            j = new Tfrmmov_cupom_fiscal_forma_pagamento_convenio(troca);
        }
        j->devolve_em(&troca_);
        janela_ = j;
        janela_->show();
        // Focus and key presses depend on an active window, which a test run does not get from the
        // desktop by itself.
        QApplication::setActiveWindow(janela_);
        // Lets the pending show, focus and close events run, so the first check sees the dialog
        // settled.
        QCoreApplication::processEvents();
        return Driver(janela_);
    }
    // OK pressed; each password window answered with `senha` (empty: cancelled).
    QStringList ok(Driver& d, const std::vector<QString>& senhas = {}) {
        // Scripts are matched to windows in the order they open. The returned names list the
        // windows that did open, so an empty list proves that no password was asked.
        std::vector<std::function<void(Driver&)>> roteiros;
        for (const QString& senha : senhas) {
            // The password is captured by value because the script runs later, from inside the
            // click on OK, while the password window is open.
            roteiros.push_back([senha](Driver& s) {
                if (!senha.isEmpty()) {
                    s.digita(QStringLiteral("edtsenha"), senha);
                    s.clica(QStringLiteral("btnok"));
                } else {
                    s.clica(QStringLiteral("btncancelar"));
                }
            });
        }
        return comJanelas([&] { d.clica(QStringLiteral("btnok")); }, roteiros);
    }
    bool aberta() {
        // Closing may be finished by queued events, so they run before the window is looked at. A
        // destroyed dialog makes janela_ null and counts as closed.
        QCoreApplication::processEvents();
        return janela_ && janela_->isVisible();
    }
    // The instalments handed back, as "due date|days|value".
    QStringList parcelas() const {
        // Walks the dataset from the first row and so moves its cursor. An instalment of 33,33 due
        // 31 days on reads "10/04/2026|31|33,33", which checks date, day count and rounding in one
        // comparison.
        QStringList l;
        db::ClientDataSet& cds = *troca_.cds_parcelas_crediario;
        for (cds.first(); !cds.eof(); cds.next()) {
            l << ui::formataData(cds.fieldByName("VENCIMENTO").asDate()) + QLatin1Char('|') +
                     cds.fieldByName("DIAS").asString() + QLatin1Char('|') +
                     ui::formataNumero(cds.fieldByName("VALOR").asFloat(), 2);
        }
        return l;
    }

    // What every opening starts from.
    TrocaPagamento base_;
    // The dialog writes its answer here through devolve_em. After a cancel, confirmado is still
    // false.
    TrocaPagamento troca_;
    QTemporaryDir pasta_;
    QString diretorio_anterior_;
    // A QPointer, since the dialog can be destroyed by its own closing; a plain pointer would be
    // left dangling.
    QPointer<QDialog> janela_;
};

// Each instalment is the amount divided and rounded to cents, and the last takes the remainder so
// that the sum is exact. 100,00 in 6 gives 16,67 five times, or 83,35, leaving 16,65: the last can
// be smaller as well as larger. 0,05 in 2 rounds 0,025 up to 0,03 and leaves 0,02.
TEST_F(CrediarioConvenioTest, ParcelasDividemOValorEAUltimaLevaOsCentavos) {
    struct Caso {
        const char* valor;
        const char* parcelas;
        QStringList valores;
    } casos[] = {
        {"100,00", "3", {"33,33", "33,33", "33,34"}},
        {"100,00", "6", {"16,67", "16,67", "16,67", "16,67", "16,67", "16,65"}},
        {"0,05", "2", {"0,03", "0,02"}},
        {"90", "1", {"90,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 / %2")
                         .arg(QLatin1String(c.valor), QLatin1String(c.parcelas))
                         .toStdString());
        // Opens with 10 on purpose: the typed amount, not the proposed one, must be what is
        // divided and handed back.
        Driver d = abre(KCredDialogo::Crediario, 10);
        EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Informações do Crediário"));
        EXPECT_EQ(d.focado(), QStringLiteral("edtvalor"));
        EXPECT_EQ(d.texto(QStringLiteral("edtparcelas")), QStringLiteral("1"));
        // No limit: no balance to show.
        EXPECT_FALSE(d.visivel(QStringLiteral("edtsaldo_disponivel")));
        d.digita(QStringLiteral("edtvalor"), QString::fromLatin1(c.valor));
        d.digita(QStringLiteral("edtparcelas"), QString::fromLatin1(c.parcelas));
        EXPECT_EQ(ok(d), QStringList{});
        EXPECT_EQ(mensagens(), QStringList{});
        EXPECT_FALSE(aberta());
        // Stops the case here if nothing was confirmed, as the schedule read below would then mean
        // nothing.
        ASSERT_TRUE(troca_.confirmado);
        EXPECT_EQ(troca_.quantidade_parcelas_crediario, c.valores.size());
        QStringList valores;
        db::ClientDataSet& cds = *troca_.cds_parcelas_crediario;
        int parcela = 0;
        for (cds.first(); !cds.eof(); cds.next()) {
            valores << ui::formataNumero(cds.fieldByName("VALOR").asFloat(), 2);
            // The counter advances with the rows, so the numbers have to run 1, 2, 3 without gaps
            // and in dataset order.
            EXPECT_EQ(cds.fieldByName("PARCELA").asInteger(), ++parcela);
            EXPECT_EQ(cds.fieldByName("EMISSAO").asDate(), QDate(2026, 3, 9));
            EXPECT_TRUE(cds.fieldByName("CONDICAO_PAGAMENTO").isNull());
        }
        EXPECT_EQ(valores, c.valores);
        // The expected figure is read from the typed text with the program's own parser.
        // Unreadable text becomes -1, which cannot pass for an accepted amount.
        EXPECT_DOUBLE_EQ(troca_.valor_total_documento,
                         ui::leNumero(QString::fromLatin1(c.valor)).value_or(-1));
    }
}

// Checks date, distance in days and value of three instalments of 100. Days are counted from the
// purchase, not from the previous instalment: from 10/03 the dates 10/04, 10/05 and 10/06 are 31,
// 61 and 92 days away. In the 30-day rule February is cut to the 28th, yet March returns to the
// 31st, so the day comes from the first due date and does not drift.
TEST_F(CrediarioConvenioTest, VencimentosNoDiaFixoDoClienteOuTrintaDias) {
    struct Caso {
        QDate hoje;
        const char* prazo;
        int dia;
        QStringList parcelas;
    } casos[] = {
        // Bought on the fixed day: the first falls next month.
        {QDate(2026, 3, 10),
         "Vencimento p/ Dia Fixo",
         10,
         {"10/04/2026|31|33,33", "10/05/2026|61|33,33", "10/06/2026|92|33,34"}},
        // The day before it: this month.
        {QDate(2026, 3, 9),
         "Vencimento p/ Dia Fixo",
         10,
         {"10/03/2026|1|33,33", "10/04/2026|32|33,33", "10/05/2026|62|33,34"}},
        // A day no month is sure to have: today, then the same day of the next months.
        {QDate(2026, 3, 9),
         "Vencimento p/ Dia Fixo",
         31,
         {"09/03/2026|0|33,33", "09/04/2026|31|33,33", "09/05/2026|61|33,34"}},
        // No fixed day: 30 days on, then that day of each month or the month's last day.
        {QDate(2026, 1, 1),
         "Vencimento em 30 dias",
         10,
         {"31/01/2026|30|33,33", "28/02/2026|58|33,33", "31/03/2026|89|33,34"}},
        {QDate(2026, 1, 1),
         "Vencimento p/ Dia Fixo",
         0,
         {"31/01/2026|30|33,33", "28/02/2026|58|33,33", "31/03/2026|89|33,34"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.hoje.toString()).arg(c.dia).toStdString());
        hoje(c.hoje);
        // Both fields are set in each case, so nothing of the previous customer setup remains. A
        // fixed day of 0 falls back to the 30-day rule even when the term asks for a fixed day.
        cliente("CLI_PRAZO_VENCIMENTO_CREDIARIO = '" + std::string(c.prazo) +
                "', CLI_DIA_VENCIMENTO_CREDIARIO = " + std::to_string(c.dia));
        // The issue date moves with the frozen clock; leaving the default of 09/03/2026 would put
        // the two out of step.
        Driver d = abre(KCredDialogo::Crediario, 100, 0, 10, ui::formataData(c.hoje));
        d.digita(QStringLiteral("edtparcelas"), QStringLiteral("3"));
        EXPECT_EQ(ok(d), QStringList{});
        EXPECT_TRUE(troca_.confirmado);
        EXPECT_EQ(parcelas(), c.parcelas);
    }
}

// The available balance is the limit less the open titles: 1000 - 900 leaves 100,00, so 100,00
// passes and 100,01 is refused or needs the password. With 1200 owed the balance would be -200 but
// shows as 0,00, and the refusal says there is no balance instead of naming a maximum. A cancelled
// password ends in the same message as having no password at all.
TEST_F(CrediarioConvenioTest, LimiteDoCrediarioPedeSenhaOuRecusa) {
    struct Caso {
        double divida;
        bool usa_senha;
        const char* digitado;
        const char* senha;  // nullptr: no password asked; "": cancelled
        const char* saldo_mostrado;
        const char* recusa;  // nullptr: accepted
    } casos[] = {
        {900, false, "100,00", nullptr, "100,00", nullptr},
        {900, false, "100,01", nullptr, "100,00",
         "O Valor no Crediário não Pode ser Maior que R$  100,00. Verifique..."},
        {900, true, "100,01", "Modelo-de-Teste-1", "100,00", nullptr},
        {900, true, "100,01", "", "100,00",
         "O Valor no Crediário não Pode ser Maior que R$  100,00. Verifique..."},
        {1000, false, "0,01", nullptr, "0,00",
         "Não há Saldo Disponível no Crediário. Verifique..."},
        {1200, true, "5", "", "0,00", "Não há Saldo Disponível no Crediário. Verifique..."},
        // An amount of 0 passes the limit.
        {1200, false, "0", nullptr, "0,00", nullptr},
    };
    cliente("CLI_LIMITE_DEBITO_CREDIARIO = 1000");
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.divida)
                         .arg(c.usa_senha)
                         .arg(QLatin1String(c.digitado))
                         .toStdString());
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        // Due in 2030, so the title is not overdue; it takes up the limit simply by being open.
        titulo(++numero, c.divida, "2030-01-10");
        caixa(std::string("USA_SENHA_VENDA_CREDIARIO = '") + (c.usa_senha ? "2" : "1") + "'");
        Driver d = abre(KCredDialogo::Crediario, 50);
        EXPECT_TRUE(d.visivel(QStringLiteral("edtsaldo_disponivel")));
        EXPECT_TRUE(d.visivel(QStringLiteral("lblsaldo_disponivel")));
        EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_disponivel")),
                  QString::fromLatin1(c.saldo_mostrado));
        d.digita(QStringLiteral("edtvalor"), QString::fromLatin1(c.digitado));
        // An empty string is still a non-null pointer, so it goes in as an answer and ok() turns
        // it into a cancel. Only nullptr means that no window is expected.
        const QStringList abertas = c.senha ? ok(d, {QString::fromLatin1(c.senha)}) : ok(d);
        EXPECT_EQ(abertas,
                  c.senha ? QStringList{QStringLiteral("frmsenha_prevencao")} : QStringList{});
        if (c.recusa) {
            EXPECT_EQ(mensagens(), QStringList{kCredAtencao + QString::fromUtf8(c.recusa)});
            ASSERT_TRUE(aberta());
            EXPECT_FALSE(troca_.confirmado);
            // The password window may leave the dialog inactive: its own focus is what counts.
            EXPECT_EQ(janela_->focusWidget()->objectName(), QStringLiteral("edtvalor"));
            // Made active again so that Escape reaches this dialog after the password window has
            // closed.
            QApplication::setActiveWindow(janela_);
            d.tecla(Qt::Key_Escape);
            EXPECT_FALSE(aberta());
            EXPECT_FALSE(troca_.confirmado);
        } else {
            EXPECT_EQ(mensagens(), QStringList{});
            EXPECT_FALSE(aberta());
            EXPECT_TRUE(troca_.confirmado);
            EXPECT_DOUBLE_EQ(troca_.valor_total_documento,
                             ui::leNumero(QString::fromLatin1(c.digitado)).value_or(-1));
        }
    }
}

// With no limit set, neither the 5000 already owed nor the 10 the coupon lacks holds the amount
// back. The agreement dialog differs here, as it refuses anything above what is lacking.
TEST_F(CrediarioConvenioTest, SemLimiteQualquerValorMesmoAcimaDoQueFalta) {
    titulo(1, 5000, "2030-01-10");
    Driver d = abre(KCredDialogo::Crediario, 10, 10);
    EXPECT_FALSE(d.visivel(QStringLiteral("edtsaldo_disponivel")));
    d.digita(QStringLiteral("edtvalor"), QStringLiteral("9999,99"));
    EXPECT_EQ(ok(d), QStringList{});
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_TRUE(troca_.confirmado);
    EXPECT_DOUBLE_EQ(troca_.valor_total_documento, 9999.99);
}

// A refused field keeps the dialog open with the focus on that field, and leaving afterwards
// confirms nothing.
TEST_F(CrediarioConvenioTest, CamposInvalidosDoCrediario) {
    struct Caso {
        const char* valor;
        const char* parcelas;
        const char* mensagem;
        const char* campo;
    } casos[] = {
        {"1,,2", "1", "Valor do Crediário do Cliente Inválido. Verifique...", "edtvalor"},
        {"10", "0", "Quantidade de Parcelas não Informado ou Inválido. Verifique...",
         "edtparcelas"},
        {"10", "", "Quantidade de Parcelas não Informado ou Inválido. Verifique...", "edtparcelas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Driver d = abre(KCredDialogo::Crediario, 10);
        d.digita(QStringLiteral("edtvalor"), QString::fromLatin1(c.valor));
        d.digita(QStringLiteral("edtparcelas"), QString::fromLatin1(c.parcelas));
        // Typing an empty text enters no character, and the field opens with 1, so Backspace is
        // what really empties it.
        if (!*c.parcelas) {
            d.tecla(Qt::Key_Backspace);
        }
        EXPECT_EQ(ok(d), QStringList{});
        EXPECT_EQ(mensagens(), QStringList{kCredAtencao + QString::fromUtf8(c.mensagem)});
        ASSERT_TRUE(aberta());
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.campo));
        d.clica(QStringLiteral("btnsair"));
        EXPECT_FALSE(aberta());
        EXPECT_FALSE(troca_.confirmado);
    }
    // Without INFORMA_PARCELA_CREDIARIO_ECF the count is hidden and stays 1.
    caixa("INFORMA_PARCELA_CREDIARIO_ECF = '1'");
    // The customer has no fixed day, so the single instalment falls 30 days after 09/03, on
    // 08/04/2026.
    Driver d = abre(KCredDialogo::Crediario, 30);
    EXPECT_FALSE(d.visivel(QStringLiteral("edtparcelas")));
    EXPECT_EQ(ok(d), QStringList{});
    EXPECT_EQ(troca_.quantidade_parcelas_crediario, 1);
    EXPECT_EQ(parcelas(), QStringList{QStringLiteral("08/04/2026|30|30,00")});
}

// Two ceilings apply, and what the coupon lacks is tested first: 60 against a lack of 50 is
// refused even with 1000 of limit free. Then comes the limit: 100 - 70 leaves 30,00, so 30,01 is
// refused although the coupon lacks 50. A limit of 0 means no limit and hides the balance, while a
// lack of 0 leaves nothing to charge.
TEST_F(CrediarioConvenioTest, ConvenioAteOQueFaltaEDentroDoLimite) {
    struct Caso {
        double limite;
        double divida;  // agreement titles of the running period
        double falta;
        const char* digitado;
        const char* saldo_mostrado;  // nullptr: hidden
        const char* recusa;          // nullptr: accepted
    } casos[] = {
        {0, 0, 50, "50,00", nullptr, nullptr},
        {0, 0, 50, "50,01", nullptr,
         "O Valor no Convênio não Pode ser Maior que R$  50,00. Verifique..."},
        // The limit would allow it, what the coupon lacks does not.
        {1000, 0, 50, "60", "1.000,00",
         "O Valor no Convênio não Pode ser Maior que R$  50,00. Verifique..."},
        {0, 0, 0, "10", nullptr, "Não há Saldo Disponível no Convênio. Verifique..."},
        {100, 70, 50, "30,00", "30,00", nullptr},
        {100, 70, 50, "30,01", "30,00",
         "O Cliente Atingiu o Limite de Débito no Convênio. O Cliente possuí R$ 30,00 Disponível "
         "p/ o Convênio. Verifique..."},
        {100, 100, 50, "1", "0,00",
         "O Cliente Atingiu o Limite de Débito no Convênio. Selecione outra Forma de Pagamento"},
    };
    // Keeps rising across cases, so the two titles that one case may insert get different numbers.
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.limite)
                         .arg(c.falta)
                         .arg(QLatin1String(c.digitado))
                         .toStdString());
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        if (c.divida > 0) {
            // Due on 10/03, the closing date of the running period, and charged to agreement 20,
            // so it takes up this agreement's limit.
            titulo(++numero, c.divida, "2026-03-10", 20);
        }
        // A store-credit debt plays no part in the agreement.
        titulo(++numero, 500, "2030-01-10");
        cliente("CLI_LIMITE_DEBITO_CONVENIO = " + std::to_string(c.limite));
        Driver d = abre(KCredDialogo::Convenio, 20, c.falta);
        EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Informações do Convênio"));
        EXPECT_EQ(d.texto(QStringLiteral("edtconvenio")), QStringLiteral("20"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_convenio")),
                  QStringLiteral("EMPRESA CONVENIADA"));
        EXPECT_EQ(d.texto(QStringLiteral("edtendereco")), QStringLiteral("RUA A"));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("20,00"));
        EXPECT_EQ(d.visivel(QStringLiteral("edtsaldo_disponivel")), c.saldo_mostrado != nullptr);
        if (c.saldo_mostrado) {
            EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_disponivel")),
                      QString::fromLatin1(c.saldo_mostrado));
        }
        d.digita(QStringLiteral("edtvalor"), QString::fromLatin1(c.digitado));
        EXPECT_EQ(ok(d), QStringList{});
        if (c.recusa) {
            EXPECT_EQ(mensagens(), QStringList{kCredAtencao + QString::fromUtf8(c.recusa)});
            // The checks below use the window, so the test stops here if it has closed.
            ASSERT_TRUE(aberta());
            EXPECT_EQ(d.focado(), QStringLiteral("edtvalor"));
            d.tecla(Qt::Key_Escape);
            EXPECT_FALSE(aberta());
            EXPECT_FALSE(troca_.confirmado);
        } else {
            EXPECT_EQ(mensagens(), QStringList{});
            EXPECT_FALSE(aberta());
            ASSERT_TRUE(troca_.confirmado);
            EXPECT_DOUBLE_EQ(troca_.valor_total_documento,
                             ui::leNumero(QString::fromLatin1(c.digitado)).value_or(-1));
            EXPECT_EQ(troca_.cliente_selecionado, 10);
            EXPECT_EQ(troca_.convenio_selecionado, 20);
            // Closing on the 10th, today the 9th.
            EXPECT_EQ(troca_.vencimento_convenio, QDate(2026, 3, 10));
        }
    }
}

// Enter moves through the fields and stops on the OK button without pressing it, so the dialog is
// still open after the last one. Up goes back one control: to the instalments in store credit, to
// the amount in the agreement.
TEST_F(CrediarioConvenioTest, TeclasEFiguraDeFundo) {
    struct Caso {
        KCredDialogo qual;
        QStringList enter;  // the controls Enter visits from "Valor  R$"
    } casos[] = {
        {KCredDialogo::Crediario, {"edtparcelas", "btnok"}},
        {KCredDialogo::Convenio, {"btnok"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.enter.join(QLatin1Char(' ')).toStdString());
        Driver d = abre(c.qual, 10, 10);
        EXPECT_EQ(d.focado(), QStringLiteral("edtvalor"));
        QStringList visitados;
        for (int i = 0; i < c.enter.size(); ++i) {
            d.tecla(Qt::Key_Return);
            visitados << d.focado();
        }
        EXPECT_EQ(visitados, c.enter);
        EXPECT_TRUE(aberta());
        d.tecla(Qt::Key_Up);
        EXPECT_EQ(d.focado(),
                  c.enter.size() > 1 ? c.enter[c.enter.size() - 2] : QStringLiteral("edtvalor"));
        // Letters do not reach an amount.
        d.digita(QStringLiteral("edtvalor"), QStringLiteral("1a2.5"));
        // The letter is dropped and the point becomes the decimal comma, so "1a2.5" ends as 12,5.
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("12,5"));
        d.tecla(Qt::Key_Escape);
        EXPECT_FALSE(aberta());
        EXPECT_FALSE(troca_.confirmado);
    }
    // Without its background picture the dialog says so and shows nothing of the customer.
    QTemporaryDir vazia;
    // An existing but empty folder: the program directory is valid and just the pictures are
    // absent. TearDown puts the earlier path back.
    diretorio_programa = vazia.path();
    Driver d = abre(KCredDialogo::Crediario, 10);
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Não foram encontradas as imagens de fundo")))
        << m[0].toStdString();
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString());
    EXPECT_TRUE(aberta());
    d.clica(QStringLiteral("btnsair"));
    EXPECT_FALSE(aberta());
}

// The customer is checked while the dialog opens, so it reports and closes before anything can be
// typed. The codes cover the general consumer (1), a person of another type (11), one not
// registered (999) and none given (0).
TEST_F(CrediarioConvenioTest, ConsumidorEQuemNaoECliente) {
    struct Caso {
        KCredDialogo qual;
        int codigo;
        const char* mensagem;
    } casos[] = {
        {KCredDialogo::Crediario, 1, "Cliente no Crediário não Informado. Verifique..."},
        {KCredDialogo::Crediario, 11, "Cliente no Crediário não Informado. Verifique..."},
        {KCredDialogo::Crediario, 999, "Cliente no Crediário não Informado. Verifique..."},
        {KCredDialogo::Convenio, 1, "Cliente no Convênio não Informado. Verifique..."},
        {KCredDialogo::Convenio, 11, "Cliente no Convênio não Informado. Verifique..."},
        {KCredDialogo::Convenio, 0, "Cliente no Convênio não Informado. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The driver is dropped because the window should already be closed when abre returns.
        abre(c.qual, 10, 10, c.codigo);
        EXPECT_EQ(mensagens(), QStringList{kCredAtencao + QString::fromUtf8(c.mensagem)});
        EXPECT_FALSE(aberta());
        EXPECT_FALSE(troca_.confirmado);
    }
}

// Without the server the debt cannot be known, and the dialogs react differently. Store credit
// treats the balance as 0 despite the limit of 1000, so even 10 needs the password. The agreement
// lets 40 through because the coupon lacks 40, though its limit of 100 is already used up by the
// title of 100.
TEST_F(CrediarioConvenioTest, ForaDoArSaldoEscondidoESenhaDoCaixa) {
    usuarioCaixa();
    cliente("CLI_LIMITE_DEBITO_CREDIARIO = 1000, CLI_LIMITE_DEBITO_CONVENIO = 100");
    titulo(1, 100, "2026-03-10", 20);
    caixa("USA_SENHA_VENDA_CREDIARIO = '2', CONSULTA_HISTORICO_CLIENTE = '2'");
    // Off-line by choice, or the server lost at start-up.
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha);
        // Exactly one of the two flags is set in each pass, so either must be enough to count as
        // off-line.
        modo_off_line = !falha;
        falha_conexao_servidor = falha;
        // Store credit: the balance counts as 0, the till's own administrator releases the amount.
        struct Caso {
            const char* senha;
            bool aceito;
        } casos[] = {{"GERENTE", true}, {"", false}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.senha);
            Driver d = abre(KCredDialogo::Crediario, 10);
            EXPECT_FALSE(d.visivel(QStringLiteral("edtsaldo_disponivel")));
            // The window's name tells that the till's own password window opened, not the
            // server's, and that the financial situation was not asked although its switch is on.
            EXPECT_EQ(ok(d, {QString::fromLatin1(c.senha)}),
                      QStringList{QStringLiteral("frmsenha_prevencao_frente_caixa")});
            EXPECT_EQ(troca_.confirmado, c.aceito);
            EXPECT_EQ(mensagens(),
                      c.aceito
                          ? QStringList{}
                          : QStringList{kCredAtencao +
                                        QStringLiteral(
                                            "Não há Saldo Disponível no Crediário. Verifique...")});
            // After an accepted amount the dialog closes by itself; after a refusal it stays open
            // and has to be left by hand.
            if (!c.aceito) {
                d.clica(QStringLiteral("btnsair"));
            }
            EXPECT_FALSE(aberta());
        }
        // The agreement's limit is not applied off-line: only what the coupon lacks.
        Driver d = abre(KCredDialogo::Convenio, 40, 40);
        EXPECT_FALSE(d.visivel(QStringLiteral("edtsaldo_disponivel")));
        EXPECT_EQ(ok(d), QStringList{});
        EXPECT_EQ(mensagens(), QStringList{});
        EXPECT_TRUE(troca_.confirmado);
        EXPECT_DOUBLE_EQ(troca_.valor_total_documento, 40);
    }
    // The same agreement on-line: its limit is spent.
    modo_off_line = falha_conexao_servidor = false;
    Driver d = abre(KCredDialogo::Convenio, 40, 40);
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_disponivel")), QStringLiteral("0,00"));
    EXPECT_EQ(ok(d), QStringList{});
    EXPECT_EQ(mensagens(),
              QStringList{kCredAtencao + QStringLiteral("O Cliente Atingiu o Limite de "
                                                        "Débito no Convênio. Selecione "
                                                        "outra Forma de Pagamento")});
    EXPECT_FALSE(troca_.confirmado);
}

// The name is changed on the till alone, so the name shown tells which database was read. The
// server is used just when synchronised data is switched on and the till is on-line; the other
// cases read the till's row.
TEST_F(CrediarioConvenioTest, ClienteDoServidorOuDoCaixa) {
    executaCaixa("UPDATE CAD_PESSOA SET NOME = 'CLIENTE DEZ NO CAIXA' WHERE CADASTRO = 10");
    struct Caso {
        bool sincronizado;
        bool off_line;
        const char* nome;
    } casos[] = {
        {false, false, "CLIENTE DEZ NO CAIXA"},
        {true, false, "CLIENTE DEZ"},
        {true, true, "CLIENTE DEZ NO CAIXA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.sincronizado).arg(c.off_line).toStdString());
        caixa(std::string("USA_DADOS_SINCRONIZADOS_ECF = '") + (c.sincronizado ? "2" : "1") + "'");
        modo_off_line = c.off_line;
        for (KCredDialogo qual : {KCredDialogo::Crediario, KCredDialogo::Convenio}) {
            Driver d = abre(qual, 10, 10);
            EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString::fromLatin1(c.nome));
            d.tecla(Qt::Key_Escape);
            EXPECT_FALSE(aberta());
        }
        // Throws away what this case may have reported, as the test looks at the source of the
        // name and not at messages.
        mensagens();
    }
}

// With the customer history switched on, OK in store credit depends on the answer of the financial
// situation window. A clean customer passes and gets one instalment; a refused restriction leaves
// the dialog open and unconfirmed.
TEST_F(CrediarioConvenioTest, SituacaoFinanceiraDecideOCrediario) {
    caixa("CONSULTA_HISTORICO_CLIENTE = '2'");
    executa(
        "UPDATE CAD_EMPRESA SET CONSULTA_HISTORICO_CLIENTE = '2', USA_SENHA_RESTRICAO_FINANCEIRA = "
        "'2', NAO_USA_SENHA_RESTRICAO_CUPOM = '1' WHERE CADASTRO = 1");
    // The server company's row has its own session data, reloaded here; caixa() reloads the till's
    // alone.
    carrega_dados_sessao();
    // Nothing against the customer: the window answers "ok" by itself.
    {
        Driver d = abre(KCredDialogo::Crediario, 25);
        ok(d);
        EXPECT_EQ(mensagens(), QStringList{});
        EXPECT_FALSE(aberta());
        EXPECT_TRUE(troca_.confirmado);
        EXPECT_EQ(troca_.cds_parcelas_crediario->recordCount(), 1);
    }
    // Blocked for store credit: "Não" to the restriction ends the OK without a word of its own.
    executa("UPDATE CAD_PESSOA SET CLI_BLOQUEAR_VENDA_CREDIARIO = '2' WHERE CADASTRO = 10");
    // Answers the restriction question with "Não". Set just before the dialog opens so that no
    // earlier question can take it.
    messages().answers = {false};
    Driver d = abre(KCredDialogo::Crediario, 25);
    ok(d);
    // The window's restriction lines tell it was asked.
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(QStringLiteral(" // ")).toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("          - Bloqueado na Venda Crediário")))
        << m[0].toStdString();
    EXPECT_TRUE(aberta());
    EXPECT_FALSE(troca_.confirmado);
    // These globals belong to the consultation and must be false again after a refusal too, or a
    // later consultation would start with them set.
    EXPECT_FALSE(analisa_limite_crediario);
    EXPECT_FALSE(situacao_financeira_na_venda);
    d.clica(QStringLiteral("btnsair"));

    // An amount of 0 asks nothing and keeps the schedule of an earlier opening.
    base_.cds_parcelas_crediario->append();
    base_.cds_parcelas_crediario->fieldByName("VALOR").setValue(db::Value(12.0));
    base_.cds_parcelas_crediario->post();
    Driver z = abre(KCredDialogo::Crediario, 25);
    z.digita(QStringLiteral("edtvalor"), QStringLiteral("0"));
    z.digita(QStringLiteral("edtparcelas"), QStringLiteral("4"));
    // The customer is still blocked, yet no window or message appears, which shows that an amount
    // of 0 skips the consultation.
    EXPECT_EQ(ok(z), QStringList{});
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_TRUE(troca_.confirmado);
    // The count follows the field and becomes 4 while the schedule keeps its single row of 12, so
    // with an amount of 0 the two need not agree.
    EXPECT_EQ(troca_.quantidade_parcelas_crediario, 4);
    EXPECT_DOUBLE_EQ(troca_.valor_total_documento, 0);
    ASSERT_EQ(troca_.cds_parcelas_crediario->recordCount(), 1);
    troca_.cds_parcelas_crediario->first();
    EXPECT_DOUBLE_EQ(troca_.cds_parcelas_crediario->fieldByName("VALOR").asFloat(), 12);
}

}  // namespace crediario_cupom_teste
}  // namespace zx::test
