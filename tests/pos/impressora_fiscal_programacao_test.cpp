// The fiscal printer's programming dialogs worked through their windows, opened by name, over
// the printer simulator of each brand: the checks and brand limits, the question, the command
// the printer receives (read back from its journal), the success message, the commands a
// printer lacks, a printer's refusal, and the keys.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/impressora_fiscal_teste.h"
#include "pos/telas_impressora_fiscal.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <memory>
#include <vector>

namespace zx::test {
namespace programa_ecf {

// The names the dialogs are opened by through criaTela(), which each dialog also carries as its
// objectName(). The case tables below hold references to these strings, which works because they
// live as long as the program.
const QString kEcfTelaAliquota = QStringLiteral("frmimpressora_fiscal_programa_aliquota");
const QString kEcfTelaForma = QStringLiteral("frmimpressora_fiscal_programa_forma_pagamento");
const QString kEcfTelaCnfv = QStringLiteral("frmimpressora_fiscal_programa_forma_pagamento_CNFV");
const QString kEcfTelaCnfnv = QStringLiteral("frmimpressora_fiscal_programa_forma_pagamento_CNFNV");
const QString kEcfTelaTotalizador =
    QStringLiteral("frmimpressora_fiscal_programa_totalizador_nao_fiscal");
const QString kEcfTelaReducaoZ =
    QStringLiteral("frmimpressora_fiscal_programa_reducao_z_automatico");

// The whole line as mensagens() gives it, title included, so it is compared directly and must not
// be passed through aviso(), which would put "Atenção: " in front a second time.
const QString kEcfNaoSuportada =
    QStringLiteral("Atenção: Função não Suportada pelo Modelo de ECF Utilizado. Verifique...");

// The commands these dialogs may send; the status reads around them are left out.
const QSet<QString> kEcfComandosProgramacao = {
    QStringLiteral("Bematech_FI_ProgramaAliquota"),
    QStringLiteral("Bematech_FI_ProgramaFormaPagamentoMFD"),
    QStringLiteral("Bematech_FI_NomeiaTotalizadorNaoSujeitoIcms"),
    QStringLiteral("Daruma_FI_ProgramaAliquota"),
    QStringLiteral("Daruma_FI_ProgramaFormasPagamento"),
    QStringLiteral("Daruma_FI_ProgramaVinculados"),
    QStringLiteral("Daruma_FI_ProgFormasPagtoSemVincular"),
    QStringLiteral("Daruma_FI_NomeiaTotalizadorNaoSujeitoIcms"),
    QStringLiteral("Daruma_Registry_ZAutomatica"),
    QStringLiteral("EPSON_Config_Forma_PagamentoEX"),
};

// What is typed (edits) or chosen (radio items, by name) before "OK".
struct Entrada {
    // The object name of the edit or of one radio item. A radio item is its group's name followed
    // by "_" and its index, as in "rgsituacao_0".
    const char* controle;
    // Because an empty string means a click, a case cannot say "type nothing here". An edit to be
    // left empty is simply not listed, as in the case of the rate mask left empty.
    const char* valor;  // text typed; empty for a radio item clicked
};

// Holds one open dialog and the driver that works it. A case runs in a fixed order: impressora()
// connects a fresh simulator and drops the old dialog, abre() shows the new one, preenche() enters
// the values, ok() clicks and returns the messages, and comandos() reads back what reached the
// printer.
class ProgramaImpressoraTest : public ImpressoraFiscalTest {
protected:
    void SetUp() override {
        ImpressoraFiscalTest::SetUp();
        // Must come before the first abre(), which asks for its dialogs by name and expects to get
        // one.
        registra_telas_impressora_fiscal();
    }
    void TearDown() override {
        // The driver goes first because it was built on a plain pointer to the dialog. Both are
        // gone before the base class takes down the printer and the database that a dialog may
        // still be using.
        d_.reset();
        j_.reset();
        // The queue of answers is not a member of this fixture, so an answer left unused here
        // could otherwise reply to a question in a later test.
        messages().answers.clear();
        ImpressoraFiscalTest::TearDown();
    }

    // The workstation's printer is the simulator of this brand and model (a fresh one each time).
    void impressora(const QString& marca, const QString& modelo) {
        // Tests call this once per table row, so it first undoes the previous row: driver, then
        // dialog, then pending answers, and only after that connects the next printer.
        d_.reset();
        j_.reset();
        messages().answers.clear();
        // A fatal assertion needs a function returning void, and it leaves this helper only: the
        // calling test goes on to its next statement. The messages shown while connecting are
        // printed to explain the failure.
        ASSERT_TRUE(conecta(marca, modelo))
            << mensagens().join(QStringLiteral(" / ")).toStdString();
        // The result is dropped on purpose. It empties the list, so that whatever connecting
        // showed is not counted among the messages a test compares afterwards.
        mensagens();
    }
    // Returns the driver of the new dialog. The reference is good until the next abre() or
    // impressora(), both of which destroy that driver.
    Driver& abre(const QString& tela) {
        // Needed before the assignment to j_, which destroys the previous dialog while the old
        // driver would still point to it.
        d_.reset();
        j_ = criaTela(tela);
        // EXPECT rather than ASSERT, since GoogleTest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_NE(j_, nullptr) << tela.toStdString();
        d_ = std::make_unique<Driver>(j_.get());
        j_->show();
        // The tests read and move the keyboard focus, which Qt gives to widgets of the active
        // window. The pending events are then handled so that showing and focusing have taken
        // effect before the first key is sent.
        QApplication::setActiveWindow(j_.get());
        QCoreApplication::processEvents();
        return *d_;
    }
    // Works through the entries in the order given and leaves every control that is not listed as
    // the dialog opened it, so a case names only what differs from the defaults.
    void preenche(const std::vector<Entrada>& entradas) {
        for (const Entrada& e : entradas) {
            const QString nome = QString::fromLatin1(e.controle);
            if (*e.valor == '\0') {
                d_->clica(nome);
            } else {
                // The typed text is read as UTF-8 because it may carry accents, as in "cartão
                // débito". Control names are plain ASCII, for which Latin-1 gives the same result.
                d_->digita(nome, QString::fromUtf8(e.valor));
            }
        }
    }
    // What the inputs show (a radio item: whether it is chosen).
    QStringList textos(const std::vector<Entrada>& entradas) const {
        // One string per entry, in the same order, with "1" or "0" for a radio item. Tests take
        // this before and after "OK" and compare the two lists, so a change in a control that the
        // case does not list goes unnoticed here.
        QStringList r;
        for (const Entrada& e : entradas) {
            const QString nome = QString::fromLatin1(e.controle);
            r << (*e.valor == '\0' ? QString::number(d_->controle<QRadioButton>(nome)->isChecked())
                                   : d_->texto(nome));
        }
        return r;
    }
    // "OK" with the questions answered in turn; the messages it showed.
    QStringList ok(std::initializer_list<bool> respostas = {true}) {
        // Empties the list first, so that the messages returned are those of this click and not of
        // opening or filling the dialog.
        mensagens();
        for (bool r : respostas) {
            // Answers are queued before the click because the question is asked while the click is
            // being handled. With the default there is one yes; ok({false}) answers no.
            messages().answers.push_back(r);
        }
        d_->clica(QStringLiteral("btnok"));
        QCoreApplication::processEvents();
        return mensagens();
    }
    // The programming commands the printer received.
    QList<QJsonObject> comandos() const {
        // Keeps the journal's order and drops any call that is not in kEcfComandosProgramacao. A
        // command missing from that set is invisible here, so a new programming command has to be
        // added there, or a test expecting none would pass in spite of it.
        QList<QJsonObject> r;
        for (const QJsonObject& o : simulador().diario()) {
            if (kEcfComandosProgramacao.contains(o.value(QStringLiteral("funcao")).toString())) {
                r << o;
            }
        }
        return r;
    }

    // Declared before the driver so that it is destroyed after it: members go in reverse order of
    // declaration, and the driver points into this dialog.
    std::unique_ptr<QDialog> j_;
    std::unique_ptr<Driver> d_;
};

// The expected line for a question: the title of the message box, a colon and the text, in the
// form mensagens() returns.
QString pergunta(const char* texto) {
    return QStringLiteral("Confirmação: ") + QString::fromUtf8(texto);
}

// The same for a notice. Refusals and success messages share this title, so the tests tell them
// apart by the text alone.
QString aviso(const char* texto) {
    return QStringLiteral("Atenção: ") + QString::fromUtf8(texto);
}

// ---- Checks and brand limits ------------------------------------------------------------------

struct CasoRecusa {
    // Names the row in the failure output through SCOPED_TRACE; it plays no part in the check.
    const char* caso;
    // A reference, so a row must name one of the constants above. A temporary string bound here
    // would be gone by the time the loop reads it.
    const QString& tela;
    const char* marca;
    const char* modelo;
    std::vector<Entrada> entradas;
    // Written without the title, which the test adds with aviso(). The "\r" inside some of the
    // texts is part of the message and is compared too.
    const char* mensagem;
    const char* foco;  // the input the focus goes back to
};

// The case tables are built as each test runs: GCC 12 left unfilled the elements of a static
// array of these structs that it could have built at compile time.
std::vector<CasoRecusa> casosRecusa() {
    // Each length case goes one character beyond its limit. "CARTAO DE CREDITO" has 17 against 16,
    // "RECEBE CREDIARIO" 16 against 15 and "RECEBIMENTO CREDIARI" 20 against 19. The totaliser's
    // limit depends on the model: 15 on MP-2100 TH FI, FS 600 and FS 2100 T, and 19 on MP-4200 TH
    // FI and FS 345. The longest accepted texts are in casosComando(), so a changed limit has to
    // be changed in both tables.
    return {
        {"rate 00,00",
         kEcfTelaAliquota,
         "BEMATECH",
         "MP-4200 TH FI",
         {{"edtaliquota", "0000"}},
         "Alíquota Tributária não Informada ou Inválida. Verifique...",
         "edtaliquota"},
        {"rate mask left empty",
         kEcfTelaAliquota,
         "BEMATECH",
         "MP-4200 TH FI",
         {},
         "Alíquota Tributária não Informada ou Inválida. Verifique...",
         "edtaliquota"},
        {"payment form of blanks",
         kEcfTelaForma,
         "BEMATECH",
         "MP-4200 TH FI",
         {{"edtdescricao", "    "}},
         "Descrição da Forma de Pagamento não Informado. Verifique...",
         "edtdescricao"},
        {"payment form of 17 on Bematech",
         kEcfTelaForma,
         "BEMATECH",
         "MP-20 FI",
         {{"edtdescricao", "CARTAO DE CREDITO"}},
         "A Descrição da Forma de Pagamento para a Impressora Fiscal BEMATECH\rnão pode ser Maior "
         "que "
         "16 Caracteres. "
         "Verifique...",
         "edtdescricao"},
        {"payment form of 17 on Daruma",
         kEcfTelaForma,
         "DARUMA",
         "FS 345",
         {{"edtdescricao", "CARTAO DE CREDITO"}},
         "A Descrição da Forma de Pagamento para a Impressora Fiscal DARUMA\rnão pode ser Maior "
         "que 16 "
         "Caracteres. "
         "Verifique...",
         "edtdescricao"},
        {"CNFV of blanks",
         kEcfTelaCnfv,
         "DARUMA",
         "FS 600",
         {{"edtdescricao", "  "}},
         "Descrição da Forma de Pagamento do CNFV não Informado. Verifique...",
         "edtdescricao"},
        {"CNFV of 17 on Daruma",
         kEcfTelaCnfv,
         "DARUMA",
         "FS 600",
         {{"edtdescricao", "CARTAO DE CREDITO"}},
         "A Descrição da Forma de Pagamento do CNFV para a Impressora Fiscal DARUMA\rnão pode ser "
         "Maior que 16 "
         "Caracteres. Verifique...",
         "edtdescricao"},
        {"CNFNV of blanks",
         kEcfTelaCnfnv,
         "DARUMA",
         "FS 600",
         {},
         "Descrição da Forma de Pagamento do CNFNV não Informado. Verifique...",
         "edtdescricao"},
        {"CNFNV of 17 on Daruma",
         kEcfTelaCnfnv,
         "DARUMA",
         "FS 2100 T",
         {{"edtdescricao", "CARTAO DE CREDITO"}},
         "A Descrição da Forma de Pagamento do CNFNV para a Impressora Fiscal DARUMA\rnão pode ser "
         "Maior que 16 "
         "Caracteres. Verifique...",
         "edtdescricao"},
        {"totaliser without index",
         kEcfTelaTotalizador,
         "BEMATECH",
         "MP-4200 TH FI",
         {{"edtdescricao", "RECEBIMENTO"}},
         "Número do Indice não Informado ou Inválido. Verifique...",
         "edtindice"},
        {"totaliser index 0",
         kEcfTelaTotalizador,
         "BEMATECH",
         "MP-4200 TH FI",
         {{"edtindice", "00"}, {"edtdescricao", "RECEBIMENTO"}},
         "Número do Indice não Informado ou Inválido. Verifique...",
         "edtindice"},
        {"totaliser index beyond an integer",
         kEcfTelaTotalizador,
         "BEMATECH",
         "MP-4200 TH FI",
         {{"edtindice", "99999999999"}, {"edtdescricao", "RECEBIMENTO"}},
         "Número do Indice não Informado ou Inválido. Verifique...",
         "edtindice"},
        {"totaliser of blanks",
         kEcfTelaTotalizador,
         "BEMATECH",
         "MP-4200 TH FI",
         {{"edtindice", "3"}, {"edtdescricao", "   "}},
         "Descrição do Totalizador não Fiscal não Informado. Verifique...",
         "edtdescricao"},
        {"totaliser of 16 on MP-2100 TH FI",
         kEcfTelaTotalizador,
         "BEMATECH",
         "MP-2100 TH FI",
         {{"edtindice", "3"}, {"edtdescricao", "RECEBE CREDIARIO"}},
         "A Descrição do Totalizador não Fiscal para a Impressora Fiscal BEMATECH\rModelo MP-2100 "
         "TH "
         "FI não pode ser "
         "Maior que 15 Caracteres. Verifique...",
         "edtdescricao"},
        {"totaliser of 20 on another Bematech",
         kEcfTelaTotalizador,
         "BEMATECH",
         "MP-4200 TH FI",
         {{"edtindice", "3"}, {"edtdescricao", "RECEBIMENTO CREDIARI"}},
         "A Descrição do Totalizador não Fiscal para a Impressora Fiscal BEMATECH\rnão pode ser "
         "Maior "
         "que 19 Caracteres. "
         "Verifique...",
         "edtdescricao"},
        {"totaliser of 16 on FS 600",
         kEcfTelaTotalizador,
         "DARUMA",
         "FS 600",
         {{"edtindice", "3"}, {"edtdescricao", "RECEBE CREDIARIO"}},
         "A Descrição do Totalizador não Fiscal para a Impressora Fiscal DARUMA\rModelo FS 600 ou "
         "FS "
         "2100 T não pode ser "
         "Maior que 15 Caracteres. Verifique...",
         "edtdescricao"},
        {"totaliser of 16 on FS 2100 T",
         kEcfTelaTotalizador,
         "DARUMA",
         "FS 2100 T",
         {{"edtindice", "3"}, {"edtdescricao", "RECEBE CREDIARIO"}},
         "A Descrição do Totalizador não Fiscal para a Impressora Fiscal DARUMA\rModelo FS 600 ou "
         "FS "
         "2100 T não pode ser "
         "Maior que 15 Caracteres. Verifique...",
         "edtdescricao"},
        {"totaliser of 20 on FS 345",
         kEcfTelaTotalizador,
         "DARUMA",
         "FS 345",
         {{"edtindice", "3"}, {"edtdescricao", "RECEBIMENTO CREDIARI"}},
         "A Descrição do Totalizador não Fiscal para a Impressora Fiscal DARUMA\rnão pode ser "
         "Maior "
         "que 19 Caracteres. "
         "Verifique...",
         "edtdescricao"},
    };
}

// The checks run before the question: the list of messages must hold the notice alone, so a dialog
// that asked first and refused afterwards would fail here.
TEST_F(ProgramaImpressoraTest, ARefusedInputIsSaidWithTheFocusOnItAndNothingReachesThePrinter) {
    for (const CasoRecusa& c : casosRecusa()) {
        SCOPED_TRACE(c.caso);
        impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        auto& t = abre(c.tela);
        preenche(c.entradas);
        // Taken from the dialog rather than from the table, because an edit may show something
        // other than what was typed: in the rate mask "1800" reads back as "18,00".
        const QStringList antes = textos(c.entradas);
        // ok() queues a yes all the same. Should a refused input get as far as the question, it
        // would be confirmed and the command would show up in the checks below.
        EXPECT_EQ(ok(), QStringList{aviso(c.mensagem)});
        EXPECT_EQ(t.focado().toStdString(), c.foco);
        EXPECT_TRUE(comandos().isEmpty());
        EXPECT_TRUE(j_->isVisible());
        // The inputs stay as typed.
        EXPECT_EQ(textos(c.entradas), antes);
        // No question was asked, so the queued yes has had nothing to reply to and must not wait
        // for a later one.
        messages().answers.clear();
    }
}

// ---- What the printer receives --------------------------------------------------------------

struct CasoComando {
    const char* caso;
    // A reference to one of the constants at the top, with the same need for a string that
    // outlives the row.
    const QString& tela;
    const char* marca;
    const char* modelo;
    std::vector<Entrada> entradas;
    const char* pergunta;
    const char* funcao;  // the command the printer got
    // Compared as JSON, so type counts as well as value. The rate's second argument is the number
    // 0 or 1, while the flag for TEF is the string "0" or "1"; swapping one form for the other
    // fails the test.
    QJsonArray args;
    const char* sucesso;
};

// These texts are shared by several rows and tests and carry no title; pergunta() and aviso() add
// it.
const char* const kEcfPerguntaAliquota =
    "Desejas Realmente Programar a Alíquota Tributária na Impressora Fiscal ?";
const char* const kEcfSucessoAliquota =
    "Alíquota Tributária Cadastrada na Impressora Fiscal. Verifique...";
const char* const kEcfPerguntaForma =
    "Desejas Realmente Programar a Forma de Pagamento na Impressora Fiscal ?";
const char* const kEcfSucessoForma =
    "Forma de Pagamento Cadastrado na Impressora Fiscal. Verifique...";
const char* const kEcfPerguntaTotalizador =
    "Desejas Realmente Programar o Totalizador não Fiscal ?";
const char* const kEcfSucessoTotalizador =
    "Programa Totalizador não Fiscal Cadastrado. Verifique...";

// The dialog's input is brought into the command's form first. A rate always goes out as two
// digits, a comma and two digits: "1800" becomes "18,00" and "7,5" becomes "07,50". The radio
// index is not what is sent: item 0 is ISS and sends 1, while item 1, ICMS, is the default and
// sends 0.
std::vector<CasoComando> casosComando() {
    // Blanks around a payment form do not count: "  CARTAO DE DEBITO   " is 21 characters typed,
    // 16 once trimmed, and so just within the limit of 16. The totaliser on Daruma keeps its
    // trailing blank, "pagamento " going out as "PAGAMENTO ". Its index is sent as a number, so
    // "07" arrives as 7.
    return {
        {"ICMS rate on Bematech",
         kEcfTelaAliquota,
         "BEMATECH",
         "MP-4200 TH FI",
         {{"edtaliquota", "1800"}},
         kEcfPerguntaAliquota,
         "Bematech_FI_ProgramaAliquota",
         {"18,00", 0},
         kEcfSucessoAliquota},
        {"ISS rate on Bematech FI",
         kEcfTelaAliquota,
         "BEMATECH",
         "MP-20 FI",
         {{"edtaliquota", "0500"}, {"rgsituacao_0", ""}},
         kEcfPerguntaAliquota,
         "Bematech_FI_ProgramaAliquota",
         {"05,00", 1},
         kEcfSucessoAliquota},
        {"rate typed with its comma on Daruma",
         kEcfTelaAliquota,
         "DARUMA",
         "FS 600",
         {{"edtaliquota", "12,25"}},
         kEcfPerguntaAliquota,
         "Daruma_FI_ProgramaAliquota",
         {"12,25", 0},
         kEcfSucessoAliquota},
        {"rate of one digit each side",
         kEcfTelaAliquota,
         "DARUMA",
         "FS 345",
         {{"edtaliquota", "7,5"}, {"rgsituacao_0", ""}},
         kEcfPerguntaAliquota,
         "Daruma_FI_ProgramaAliquota",
         {"07,50", 1},
         kEcfSucessoAliquota},
        {"payment form with TEF on Bematech",
         kEcfTelaForma,
         "BEMATECH",
         "MP-4200 TH FI",
         {{"edtdescricao", "cartão débito"}, {"rgpermite_tef_1", ""}},
         kEcfPerguntaForma,
         "Bematech_FI_ProgramaFormaPagamentoMFD",
         {"CARTÃO DÉBITO", "1"},
         kEcfSucessoForma},
        {"payment form of 16 and blanks on Bematech",
         kEcfTelaForma,
         "BEMATECH",
         "MP-20 FI",
         {{"edtdescricao", "  CARTAO DE DEBITO   "}},
         kEcfPerguntaForma,
         "Bematech_FI_ProgramaFormaPagamentoMFD",
         {"CARTAO DE DEBITO", "0"},
         kEcfSucessoForma},
        {"payment form on Daruma",
         kEcfTelaForma,
         "DARUMA",
         "FS 345",
         {{"edtdescricao", "CHEQUE PRE"}},
         kEcfPerguntaForma,
         "Daruma_FI_ProgramaFormasPagamento",
         {"CHEQUE PRE"},
         kEcfSucessoForma},
        {"payment form on Epson",
         kEcfTelaForma,
         "EPSON",
         "TM-T81 FBIII",
         {{"edtdescricao", "TICKET"}},
         kEcfPerguntaForma,
         "EPSON_Config_Forma_PagamentoEX",
         {1, "TICKET"},
         kEcfSucessoForma},
        {"CNFV on Daruma",
         kEcfTelaCnfv,
         "DARUMA",
         "FS 600",
         {{"edtdescricao", "CONVENIO"}},
         "Desejas Realmente Programar a Forma de Pagamento do CNFV na Impressora Fiscal ?",
         "Daruma_FI_ProgramaVinculados",
         {"CONVENIO"},
         "Forma de Pagamento do CNFV Cadastrado na Impressora Fiscal. Verifique..."},
        {"CNFNV on Daruma",
         kEcfTelaCnfnv,
         "DARUMA",
         "FS 345",
         {{"edtdescricao", "SUPRIMENTO"}},
         "Desejas Realmente Programar a Forma de Pagamento do CNFNV na Impressora Fiscal ?",
         "Daruma_FI_ProgFormasPagtoSemVincular",
         {"SUPRIMENTO"},
         "Forma de Pagamento do CNFNV Cadastrado na Impressora Fiscal. Verifique..."},
        {"totaliser of 15 on MP-2100 TH FI",
         kEcfTelaTotalizador,
         "BEMATECH",
         "MP-2100 TH FI",
         {{"edtindice", "3"}, {"edtdescricao", "RECEBE CREDITOS"}},
         kEcfPerguntaTotalizador,
         "Bematech_FI_NomeiaTotalizadorNaoSujeitoIcms",
         {3, "RECEBE CREDITOS"},
         kEcfSucessoTotalizador},
        {"totaliser of 19 on another Bematech",
         kEcfTelaTotalizador,
         "BEMATECH",
         "MP-4200 TH FI",
         {{"edtindice", "07"}, {"edtdescricao", "RECEBIMENTO CREDIAR"}},
         kEcfPerguntaTotalizador,
         "Bematech_FI_NomeiaTotalizadorNaoSujeitoIcms",
         {7, "RECEBIMENTO CREDIAR"},
         kEcfSucessoTotalizador},
        {"totaliser as typed on Daruma",
         kEcfTelaTotalizador,
         "DARUMA",
         "FS 600",
         {{"edtindice", "12"}, {"edtdescricao", "pagamento "}},
         kEcfPerguntaTotalizador,
         "Daruma_FI_NomeiaTotalizadorNaoSujeitoIcms",
         {12, "PAGAMENTO "},
         kEcfSucessoTotalizador},
    };
}

// Covers the full successful path for each brand: question, one command, success message, inputs
// emptied. The dialog stays open, unlike the automatic Reduction Z one, which closes.
TEST_F(ProgramaImpressoraTest, OkAsksThenSendsOneCommandAndStartsAfresh) {
    for (const CasoComando& c : casosComando()) {
        SCOPED_TRACE(c.caso);
        impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        auto& t = abre(c.tela);
        preenche(c.entradas);
        // The exact list also fixes the order and rules out any further message, such as a printer
        // error shown beside the success.
        EXPECT_EQ(ok(), (QStringList{pergunta(c.pergunta), aviso(c.sucesso)}));
        const auto feitos = comandos();
        // Fatal, because the next statements index the first element. It also catches a command
        // sent twice.
        ASSERT_EQ(feitos.size(), 1);
        EXPECT_EQ(feitos[0].value(QStringLiteral("funcao")).toString().toStdString(), c.funcao);
        EXPECT_EQ(feitos[0].value(QStringLiteral("args")).toArray(), c.args);
        // "Limpar" ran: the dialog is ready for the next one.
        EXPECT_TRUE(j_->isVisible());
        for (const Entrada& e : c.entradas) {
            // Radio entries are passed over; the return of the rate's radio group to its default
            // is checked in the test of "Limpar".
            if (*e.valor != '\0') {
                // The comma is removed before comparing because an emptied rate mask still reads
                // ",". For the other edits this changes nothing, as an empty text has no comma to
                // remove.
                EXPECT_EQ(t.texto(QString::fromLatin1(e.controle)).remove(QLatin1Char(',')),
                          QString())
                    << e.controle;
            }
        }
    }
}

// The question comes before any command, so a no has nothing to undo on the printer. The one
// message expected also shows that no success notice follows it.
TEST_F(ProgramaImpressoraTest, NaoToTheQuestionSendsNothingAndKeepsTheInputs) {
    impressora(QStringLiteral("DARUMA"), QStringLiteral("FS 600"));
    auto& t = abre(kEcfTelaTotalizador);
    preenche({{"edtindice", "4"}, {"edtdescricao", "SANGRIA"}});
    // A single no, queued in place of the default yes.
    EXPECT_EQ(ok({false}), QStringList{pergunta(kEcfPerguntaTotalizador)});
    EXPECT_TRUE(comandos().isEmpty());
    EXPECT_EQ(t.texto(QStringLiteral("edtindice")), QStringLiteral("4"));
    EXPECT_EQ(t.texto(QStringLiteral("edtdescricao")), QStringLiteral("SANGRIA"));
}

// ---- Commands the printer lacks --------------------------------------------------------------

struct CasoNaoSuportado {
    // No question or message per row: each row expects a question with the same opening words and
    // then the same notice.
    const QString& tela;
    const char* marca;
    const char* modelo;
    std::vector<Entrada> entradas;
};

// By these rows Bematech lacks the two voucher forms and the automatic Reduction Z, and Epson
// lacks those as well as the rate and the totaliser. Programming a payment form is absent here
// because casosComando() has it working on all three brands.
std::vector<CasoNaoSuportado> casosNaoSuportados() {
    return {
        {kEcfTelaCnfv, "BEMATECH", "MP-4200 TH FI", {{"edtdescricao", "CONVENIO"}}},
        {kEcfTelaCnfnv, "BEMATECH", "MP-20 FI", {{"edtdescricao", "SUPRIMENTO"}}},
        {kEcfTelaReducaoZ, "BEMATECH", "MP-4200 TH FI", {{"rgopcao_1", ""}}},
        {kEcfTelaAliquota, "EPSON", "TM-T900F", {{"edtaliquota", "1800"}}},
        {kEcfTelaTotalizador,
         "EPSON",
         "TM-T900F",
         {{"edtindice", "3"}, {"edtdescricao", "RECEBIMENTO"}}},
        {kEcfTelaCnfv, "EPSON", "TM-T800F", {{"edtdescricao", "CONVENIO"}}},
        {kEcfTelaCnfnv, "EPSON", "TM-T81 FBIII", {{"edtdescricao", "SUPRIMENTO"}}},
        {kEcfTelaReducaoZ, "EPSON", "TM-T900F", {{"rgopcao_1", ""}}},
    };
}

// The lack shows up after the question, not before: the user confirms, and then gets the notice in
// place of a success message.
TEST_F(ProgramaImpressoraTest, ACommandThePrinterLacksIsSaidAndNeverReportedAsProgrammed) {
    for (const CasoNaoSuportado& c : casosNaoSuportados()) {
        SCOPED_TRACE(c.tela.toStdString() + " " + c.marca);
        impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        auto& t = abre(c.tela);
        preenche(c.entradas);
        const QStringList vistas = ok();
        // Fatal because both elements are indexed below. A size of 3 would mean that something,
        // such as a success message, followed the notice.
        ASSERT_EQ(vistas.size(), 2) << vistas.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(
            vistas[0].startsWith(QStringLiteral("Confirmação: Desejas Realmente Programar")));
        EXPECT_EQ(vistas[1], kEcfNaoSuportada);
        // Stricter than comandos(): the whole journal must be empty, so not even a status read may
        // reach a printer that cannot carry out the command.
        EXPECT_TRUE(simulador().diario().isEmpty());
        // The dialog stays open with what was typed.
        EXPECT_TRUE(j_->isVisible());
        for (const Entrada& e : c.entradas) {
            if (*e.valor != '\0') {
                // A cleared rate mask would still hold its comma, and without removing it an
                // emptied edit would pass as one that kept its text.
                EXPECT_FALSE(
                    t.texto(QString::fromLatin1(e.controle)).remove(QLatin1Char(',')).isEmpty());
            } else {
                // The item chosen is "rgopcao_1", which is not the one the dialog opens on, so a
                // dialog that reset itself would be caught here.
                EXPECT_TRUE(t.controle<QRadioButton>(QString::fromLatin1(e.controle))->isChecked());
            }
        }
    }
}

// ---- A printer that refuses -------------------------------------------------------------------

TEST_F(ProgramaImpressoraTest, APrinterRefusalShowsThePrintersWordsAndKeepsTheDialogAsTyped) {
    struct Caso {
        const QString& tela;
        const char* marca;
        const char* modelo;
        const char* funcao;
        // What the simulator answers to the command. The first row returns 1 and carries its
        // refusal in the status fields beside it; the other two refuse through the return value
        // alone. The function's name and the count are added in the loop.
        QJsonObject falha;
        std::vector<Entrada> entradas;
        const char* mensagem;
    };
    const Caso casos[] = {
        {kEcfTelaAliquota,
         "BEMATECH",
         "MP-4200 TH FI",
         "Bematech_FI_ProgramaAliquota",
         {{"retorno", 1}, {"ack", 6}, {"st1", 0}, {"st2", 8}},
         {{"edtaliquota", "1700"}},
         "Capacidade de Alíquota Programáveis Lotada\r"},
        {kEcfTelaForma,
         "DARUMA",
         "FS 600",
         "Daruma_FI_ProgramaFormasPagamento",
         {{"retorno", -24}},
         {{"edtdescricao", "VALE"}},
         "Forma de pagamento não programada."},
        {kEcfTelaTotalizador,
         "BEMATECH",
         "MP-20 FI",
         "Bematech_FI_NomeiaTotalizadorNaoSujeitoIcms",
         {{"retorno", 0}},
         {{"edtindice", "2"}, {"edtdescricao", "RECEBIMENTO"}},
         "Erro de comunicação da impressora fiscal. Verifique se o cabo está conectado ou se a "
         "impressora está "
         "ligada !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.funcao);
        impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        // A copy, since the table is const. The name comes from the row's own field, so the
        // command made to fail and the one looked up in the log and journal cannot differ.
        QJsonObject falha = c.falha;
        falha.insert(QStringLiteral("funcao"), QString::fromLatin1(c.funcao));
        // The fault lasts for one call. A dialog that silently tried again would succeed the
        // second time, and the count of calls further down would be 2.
        falha.insert(QStringLiteral("vezes"), 1);
        // Set after impressora(), which starts a fresh simulator that would know nothing of an
        // earlier fault, and before the click that sends the command.
        simulador().falha(falha);
        abre(c.tela);
        preenche(c.entradas);
        const QStringList antes = textos(c.entradas);
        // Called with its result dropped, as mensagens() is elsewhere, so that the check below
        // concerns what this click logs.
        logErros();
        const QStringList vistas = ok();
        // The question and the printer's words, with no success message after them.
        ASSERT_EQ(vistas.size(), 2) << vistas.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(vistas[1], aviso(c.mensagem));
        // Logged under the command's own name.
        EXPECT_TRUE(
            logErros().contains(QStringLiteral("Função ECF.: ") + QString::fromLatin1(c.funcao)));
        EXPECT_EQ(simulador().chamadas(QString::fromLatin1(c.funcao)).size(), 1);
        EXPECT_TRUE(j_->isVisible());
        EXPECT_EQ(textos(c.entradas), antes);
    }
}

// ---- The automatic Reduction Z ------------------------------------------------------------------

TEST_F(ProgramaImpressoraTest, TheAutomaticReductionZGoesToDarumaAndTheDialogCloses) {
    // Here "opcao" serves as the argument the printer should get, as the name of the row in the
    // failure output, and as the state expected at the end.
    struct Caso {
        const char* item;
        const char* opcao;
        const char* mensagem;
    };
    // On and off each run on their own fresh simulator, so the second row does not depend on what
    // the first one programmed.
    const Caso casos[] = {
        {"rgopcao_1", "1", "Emissão da Redução Z Automático Ativado. Verifique..."},
        {"rgopcao_0", "0", "Emissão da Redução Z Automático Desativado. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcao);
        impressora(QStringLiteral("DARUMA"), QStringLiteral("FS 2100 T"));
        auto& t = abre(kEcfTelaReducaoZ);
        // It opens on "Não", with the focus on it.
        EXPECT_TRUE(t.controle<QRadioButton>(QStringLiteral("rgopcao_0"))->isChecked());
        EXPECT_EQ(t.focado(), QStringLiteral("rgopcao_0"));
        // For "rgopcao_1" this changes the choice. For "rgopcao_0" it clicks the item already
        // chosen, and the command must be sent all the same: switching off is an order, not the
        // absence of one.
        t.clica(QString::fromLatin1(c.item));
        EXPECT_EQ(ok(),
                  (QStringList{
                      pergunta("Desejas Realmente Programar a Emissão da Redução Z Automático ?"),
                      aviso(c.mensagem)}));
        const auto feitos = comandos();
        ASSERT_EQ(feitos.size(), 1);
        EXPECT_EQ(feitos[0].value(QStringLiteral("funcao")).toString(),
                  QStringLiteral("Daruma_Registry_ZAutomatica"));
        // The option travels as the string "1" or "0", not as a number or a boolean.
        EXPECT_EQ(feitos[0].value(QStringLiteral("args")).toArray(),
                  QJsonArray{QString::fromLatin1(c.opcao)});
        // The printer keeps it.
        EXPECT_EQ(simulador().estado().value(QStringLiteral("reducao_z_automatica")).toBool(),
                  *c.opcao == '1');
        // This dialog has no "Limpar" and nothing to prepare for a next entry, so success ends it
        // with Accepted. Esc ends it with Rejected, which is how a caller can tell the two apart.
        EXPECT_FALSE(j_->isVisible());
        EXPECT_EQ(j_->result(), QDialog::Accepted);
    }
}

// ---- Truncation and daylight-saving time (the support window's items)
// ------------------------------

TEST_F(ProgramaImpressoraTest, TruncationGoesToBematechOnlyAndDaylightSavingToEachBrand) {
    // These operations are plain functions called directly, with no dialog and no question, which
    // is why the rows hold a function pointer instead of a screen's name.
    struct Caso {
        const char* marca;
        const char* modelo;
        void (*operacao)();
        const char* funcao;  // the command the printer gets; empty: none
    };
    const Caso casos[] = {
        {"BEMATECH", "MP-4200 TH FI", ecf::programa_truncamento_impressora_fiscal,
         "Bematech_FI_ProgramaTruncamento"},
        {"DARUMA", "FS 600", ecf::programa_truncamento_impressora_fiscal, ""},
        {"EPSON", "TM-T900F", ecf::programa_truncamento_impressora_fiscal, ""},
        {"BEMATECH", "MP-20 FI", ecf::programa_horario_verao_impressora_fiscal,
         "Bematech_FI_ProgramaHorarioVerao"},
        {"DARUMA", "FS 345", ecf::programa_horario_verao_impressora_fiscal,
         "Daruma_FI_ProgramaHorarioVerao"},
        {"EPSON", "TM-T900F", ecf::programa_horario_verao_impressora_fiscal,
         "EPSON_Config_Horario_Verao"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.marca) + " " + c.funcao);
        impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        // Set beforehand to show that each operation clears it. Without this, the check after the
        // call would pass even if the operation never touched the flag.
        erro_impressora_fiscal = true;
        if (*c.funcao) {
            EXPECT_NO_THROW(c.operacao());
            // Success is silent here: the function shows nothing itself and leaves any report to
            // its caller.
            EXPECT_EQ(mensagens(), QStringList());
        } else {
            // A brand without the command is told so and the caller's action ends: the
            // support window must not go on to report it programmed.
            EXPECT_THROW(c.operacao(), Abort);
            EXPECT_EQ(mensagens(),
                      QStringList{aviso("Função não Suportada pelo Modelo de ECF Utilizado. "
                                        "Verifique...")});
        }
        // False in both branches: a missing command raises Abort but does not count as a printer
        // error. The next test shows the other kind of Abort, where the flag is true.
        EXPECT_FALSE(erro_impressora_fiscal);
        QStringList feitas;
        for (const QJsonObject& o : simulador().diario()) {
            const QString f = o.value(QStringLiteral("funcao")).toString();
            // comandos() cannot be used, as its set does not list these commands. Matching on both
            // words also catches the wrong one being sent, for instance a daylight-saving command
            // from the truncation function.
            if (f.contains(QStringLiteral("Truncamento")) ||
                f.contains(QStringLiteral("Horario"))) {
                feitas << f;
            }
        }
        EXPECT_EQ(feitas, *c.funcao ? QStringList{QString::fromLatin1(c.funcao)} : QStringList());
    }
}

// A refusal and a missing command both throw Abort, so the exception alone does not tell them
// apart. The flag does: true after a refusal, false when the brand has no such command.
TEST_F(ProgramaImpressoraTest,
       ARefusedTruncationOrDaylightSavingEndsTheActionAfterThePrintersWords) {
    struct Caso {
        const char* marca;
        const char* modelo;
        void (*operacao)();
        const char* funcao;
        int retorno;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"BEMATECH", "MP-4200 TH FI", ecf::programa_truncamento_impressora_fiscal,
         "Bematech_FI_ProgramaTruncamento", -2, "Parâmetro inválido na Função !"},
        {"DARUMA", "FS 600", ecf::programa_horario_verao_impressora_fiscal,
         "Daruma_FI_ProgramaHorarioVerao", -1, "Erro de comunicação."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.funcao);
        impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        // Fails the next call of this function only, so a repeated attempt would get through and
        // be seen in the count of calls below.
        simulador().falha(
            {{"funcao", QString::fromLatin1(c.funcao)}, {"vezes", 1}, {"retorno", c.retorno}});
        EXPECT_THROW(c.operacao(), Abort);
        EXPECT_TRUE(erro_impressora_fiscal);
        // The printer's message is shown before the exception leaves the function, and it is the
        // only one; the caller has nothing more to say about the failure.
        EXPECT_EQ(mensagens(), QStringList{aviso(c.mensagem)});
        EXPECT_EQ(simulador().chamadas(QString::fromLatin1(c.funcao)).size(), 1);
    }
}

// A workstation without a supported printer: nothing reaches any library and the dialog says
// what it says after any command.
TEST_F(ProgramaImpressoraTest, WithoutASupportedPrinterNothingIsSent) {
    // An empty brand and model, which conecta() is still expected to accept.
    impressora(QString(), QString());
    auto& t = abre(kEcfTelaAliquota);
    t.digita(QStringLiteral("edtaliquota"), QStringLiteral("1800"));
    // The question and the success notice appear although no printer is there, so this list says
    // nothing about whether a command was sent. The empty journal below is what shows that none
    // was.
    EXPECT_EQ(ok(), (QStringList{pergunta(kEcfPerguntaAliquota), aviso(kEcfSucessoAliquota)}));
    EXPECT_TRUE(simulador().diario().isEmpty());
}

// ---- How each dialog opens, and its keys
// ----------------------------------------------------------

TEST_F(ProgramaImpressoraTest, EachDialogOpensClearedWithItsCaptionButtonsAndFocusAndEscClosesIt) {
    struct Caso {
        const QString& tela;
        const char* titulo;
        // Whether the dialog has a "Limpar" button; the automatic Reduction Z has none.
        bool limpar;
        const char* foco;
    };
    const Caso casos[] = {
        {kEcfTelaAliquota, "Programa Alíquota Tributária", true, "edtaliquota"},
        {kEcfTelaForma, "Programa Forma de Pagamento", true, "edtdescricao"},
        {kEcfTelaCnfv, "Programa Forma de Pagamento do CNFV", true, "edtdescricao"},
        {kEcfTelaCnfnv, "Programa Forma de Pagamento do CNFNV", true, "edtdescricao"},
        {kEcfTelaTotalizador, "Programa Totalizador não Fiscal", true, "edtindice"},
        {kEcfTelaReducaoZ, "Programa Emissão da Redução Z Automático", false, "rgopcao_0"},
    };
    // Connected once, outside the loop. The journal therefore gathers the calls of all six
    // dialogs, and the single check at the end covers them together.
    impressora(QStringLiteral("DARUMA"), QStringLiteral("FS 600"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela.toStdString());
        // A global that the previous dialog has set. Cleared so that the comparison below proves
        // this dialog wrote its own title.
        titulo_tela_atual.clear();
        auto& t = abre(c.tela);
        EXPECT_EQ(j_->objectName(), c.tela);
        EXPECT_EQ(j_->windowTitle().toStdString(), c.titulo);
        EXPECT_EQ(titulo_tela_atual.toStdString(), c.titulo);
        EXPECT_TRUE(t.visivel(QStringLiteral("btnok")));
        EXPECT_TRUE(t.visivel(QStringLiteral("btnsair")));
        // Looks for the button itself instead of asking whether it is visible, because in the
        // Reduction Z dialog it must not exist at all.
        EXPECT_EQ(j_->findChild<QWidget*>(QStringLiteral("btnlimpar")) != nullptr, c.limpar);
        EXPECT_EQ(t.focado().toStdString(), c.foco);
        t.tecla(Qt::Key_Escape);
        EXPECT_FALSE(j_->isVisible());
        EXPECT_EQ(j_->result(), QDialog::Rejected);
    }
    EXPECT_TRUE(simulador().diario().isEmpty());
}

TEST_F(ProgramaImpressoraTest, TheRateDialogStartsOnIcmsAndLimparEmptiesWhatWasTyped) {
    impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI"));
    auto& t = abre(kEcfTelaAliquota);
    // The default is the second item of the group, index 1, so code that takes index 0 for the
    // default would choose ISS.
    EXPECT_TRUE(t.controle<QRadioButton>(QStringLiteral("rgsituacao_1"))->isChecked());
    EXPECT_EQ(t.controle<QRadioButton>(QStringLiteral("rgsituacao_1"))->text(),
              QStringLiteral("ICMS"));
    EXPECT_EQ(t.controle<QRadioButton>(QStringLiteral("rgsituacao_0"))->text(),
              QStringLiteral("ISS"));
    t.digita(QStringLiteral("edtaliquota"), QStringLiteral("1800"));
    EXPECT_EQ(t.texto(QStringLiteral("edtaliquota")), QStringLiteral("18,00"));
    // Moves the choice away from the default, so that "Limpar" has both the text and the radio
    // group to put back.
    t.clica(QStringLiteral("rgsituacao_0"));
    t.clica(QStringLiteral("btnlimpar"));
    // The mask's comma is fixed, so this is what an empty rate looks like. Any test for emptiness
    // has to allow for it.
    EXPECT_EQ(t.texto(QStringLiteral("edtaliquota")), QStringLiteral(","));
    EXPECT_TRUE(t.controle<QRadioButton>(QStringLiteral("rgsituacao_1"))->isChecked());
    EXPECT_EQ(t.focado(), QStringLiteral("edtaliquota"));
    t.clica(QStringLiteral("btnsair"));
    EXPECT_FALSE(j_->isVisible());
    EXPECT_TRUE(simulador().diario().isEmpty());
}

TEST_F(ProgramaImpressoraTest, EnterUpAndDownMoveBetweenTheInputsAndOutOfTheRadioGroup) {
    impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI"));
    auto& t = abre(kEcfTelaAliquota);
    // Enter leaves the edit for the item that is chosen, "rgsituacao_1", not for the first item of
    // the group.
    t.tecla(Qt::Key_Return);
    EXPECT_EQ(t.focado(), QStringLiteral("rgsituacao_1"));
    // Left to itself, Qt uses the arrows to move between the radio buttons of a group and changes
    // the choice on the way. Here they must step out of the group, or someone walking through the
    // dialog would switch the rate from ICMS to ISS unawares.
    t.tecla(Qt::Key_Down);
    EXPECT_EQ(t.focado(), QStringLiteral("btnok"));
    // Still ICMS: the arrows moved the focus, not the choice.
    EXPECT_TRUE(t.controle<QRadioButton>(QStringLiteral("rgsituacao_1"))->isChecked());
    // The previous key left the focus on "btnok", so it is put back on the group to try the other
    // direction.
    t.foca(QStringLiteral("rgsituacao_1"));
    t.tecla(Qt::Key_Up);
    EXPECT_EQ(t.focado(), QStringLiteral("edtaliquota"));
    EXPECT_TRUE(t.controle<QRadioButton>(QStringLiteral("rgsituacao_1"))->isChecked());
    t.tecla(Qt::Key_Down);
    EXPECT_EQ(t.focado(), QStringLiteral("rgsituacao_1"));
    t.tecla(Qt::Key_Return);
    EXPECT_EQ(t.focado(), QStringLiteral("btnok"));

    // This destroys the rate dialog and its driver, so "t" must not be used from here on. The
    // totaliser has two edits in a row, which shows the same keys working without a radio group
    // between them.
    auto& z = abre(kEcfTelaTotalizador);
    z.tecla(Qt::Key_Return);
    EXPECT_EQ(z.focado(), QStringLiteral("edtdescricao"));
    z.tecla(Qt::Key_Return);
    EXPECT_EQ(z.focado(), QStringLiteral("btnok"));
    z.foca(QStringLiteral("edtdescricao"));
    z.tecla(Qt::Key_Up);
    EXPECT_EQ(z.focado(), QStringLiteral("edtindice"));
}

TEST_F(ProgramaImpressoraTest, TheIndexTakesDigitsAndItsEditingKeysOnly) {
    impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI"));
    auto& t = abre(kEcfTelaTotalizador);
    struct Caso {
        const char* digitado;
        const char* fica;
    };
    // Unwanted characters are dropped one by one and the digits around them stay: "1a2" leaves
    // "12", "-3" leaves "3" and "4.5" leaves "45". No sign or decimal point can therefore reach
    // the index. A leading zero stays in the edit and disappears when the index is sent as a
    // number.
    const Caso casos[] = {
        {"x y", ""}, {"12", "12"}, {"1a2", "12"}, {"-3", "3"}, {"4.5", "45"}, {"07", "07"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Typing replaces what the previous case left: after "12", the case "1a2" must show "12"
        // and not "1212".
        t.digita(QStringLiteral("edtindice"), QString::fromLatin1(c.digitado));
        EXPECT_EQ(t.texto(QStringLiteral("edtindice")).toStdString(), c.fica);
    }
    // Backspace edits; Esc still closes.
    t.digita(QStringLiteral("edtindice"), QStringLiteral("56"));
    // A filter that let digits alone through would also swallow the editing keys and Esc, so each
    // is tried after some text has been typed.
    t.tecla(Qt::Key_Backspace);
    EXPECT_EQ(t.texto(QStringLiteral("edtindice")), QStringLiteral("5"));
    t.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j_->isVisible());
}

TEST_F(ProgramaImpressoraTest, ThePaymentFormDialogOffersTefOnlyOnBematech) {
    struct Caso {
        const char* marca;
        const char* modelo;
        bool tef;
    };
    const Caso casos[] = {
        {"BEMATECH", "MP-4200 TH FI", true},
        {"BEMATECH", "MP-20 FI", true},
        {"DARUMA", "FS 600", false},
        {"EPSON", "TM-T900F", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marca);
        // A new dialog for each printer, since the group is shown or hidden according to the brand
        // connected when it opens.
        impressora(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        auto& t = abre(kEcfTelaForma);
        EXPECT_EQ(t.visivel(QStringLiteral("rgpermite_tef")), c.tef);
        // Holds on every brand, hidden group included. On Bematech it means that a payment form
        // goes out with "0" unless the user chooses the other item.
        EXPECT_TRUE(t.controle<QRadioButton>(QStringLiteral("rgpermite_tef_0"))->isChecked());
    }
}

TEST_F(ProgramaImpressoraTest, DescriptionsAreTypedInUpperCase) {
    impressora(QStringLiteral("DARUMA"), QStringLiteral("FS 345"));
    // The four dialogs that have a description. The rate and the Reduction Z dialogs have no such
    // edit.
    for (const QString& tela : {kEcfTelaForma, kEcfTelaCnfv, kEcfTelaCnfnv, kEcfTelaTotalizador}) {
        SCOPED_TRACE(tela.toStdString());
        auto& t = abre(tela);
        // The accented letters matter here: a conversion limited to ASCII would leave "ã" and "á"
        // in lower case.
        t.digita(QStringLiteral("edtdescricao"), QStringLiteral("cartão água"));
        EXPECT_EQ(t.texto(QStringLiteral("edtdescricao")), QStringLiteral("CARTÃO ÁGUA"));
    }
}

}  // namespace programa_ecf
}  // namespace zx::test
