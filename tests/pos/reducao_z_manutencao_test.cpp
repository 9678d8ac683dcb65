// The Reduction Z records' window on the template database, worked through its named controls:
// the save's checks and their focus, the numbering by the company's generator or a typed free
// number, the totalisers' numbering, duplication, the row digest kept or marked broken, another
// station's lock, deletion with the totalisers, "Consulta" and Ctrl+H.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/hash_registros.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "pos/umov_cupom_fiscal_reducao_z_manutencao.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace zx::test {
namespace reducao_z_teste {

// Both the registration in SetUp and criaTela use this name, so the two cannot drift apart.
const QString kTelaReducaoZ = QStringLiteral("frmmov_cupom_fiscal_reducao_z_manutencao");
// The generator carries the name of the header table, so the same constant also names the table
// when hashValido builds its digest entry.
const QString kGeradorReducaoZ = QStringLiteral("MOV_CUPOM_FISCAL_REDUCAO_Z");

// A header field typed by the valid header, by its control.
struct CampoReducaoZ {
    // The object name by which the driver finds the control.
    const char* controle;
    // The text as a user types it, in UTF-8: dates are day first, so "01/12/2026" is stored as
    // 2026-12-01.
    const char* texto;
};
// Typed in this order by digitaCabecalho. The save refuses the header when one of these is left
// out, so a field that becomes mandatory must be added here or the tests that expect a successful
// save will stop at its message.
const CampoReducaoZ kCabecalhoValidoZ[] = {
    {"edtmarca_impressora_fiscal", "BEMATECH"},
    {"edtmodelo_impressora_fiscal", "MP-4200 TH FI"},
    {"edtnumero_serie_impressora_fiscal", "BE091110100011204321"},
    {"edtdata_emissao", "02/12/2026"},
    {"edthora_emissao", "23:10:05"},
    {"edtdata_movimento", "01/12/2026"},
};

// Works the window as a user would and then reads the tables back by SQL. The helpers fall into
// three groups: those that prepare stored rows and the generator, those that type into the header
// and the grid, and those that check what was stored. The tests that loop over cases share one
// database, so they empty the tables themselves after each case.
class ReducaoZManutencaoTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_tela_reducao_z_manutencao();
        instalacao::registra_telas(
            banco(), {{kTelaReducaoZ, QStringLiteral("Manutenção das Reduções Z"), {}}});
        instalacao::concede_direitos_administrador(banco(), 1);
        // numero_documento and filtro_relatorio are globals that outlive a test, so they are reset
        // here; otherwise a value left by an earlier test could reach the window or satisfy an
        // assertion.
        numero_documento = 0;
        filtro_relatorio.clear();
        erro_.clear();
        ui::Janela::defineTratadorErros(
            [this](const std::exception& e) { erro_ = QString::fromUtf8(e.what()); });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture and must not stay installed after it.
        ui::Janela::defineTratadorErros({});
        // Tests queue an answer before closing the window even where no question may come, so one
        // can be left over and would answer a question of the next test.
        messages().answers.clear();
        numero_documento = 0;
        JanelaTest::TearDown();
    }

    // The window is shown and made active, and the pending events are run, before it is handed
    // over: keyboard focus goes to widgets of the active window, and the tests work by focus and
    // keys. The caller owns the window.
    std::unique_ptr<QDialog> abre() {
        std::unique_ptr<QDialog> j = criaTela(kTelaReducaoZ);
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
    static Tfrmmov_cupom_fiscal_reducao_z_manutencao& janela(const std::unique_ptr<QDialog>& j) {
        // The cast is not checked at run time; it holds for windows made by abre(). The reference
        // lives no longer than the window in j.
        return *static_cast<Tfrmmov_cupom_fiscal_reducao_z_manutencao*>(j.get());
    }
    // The generator's next number becomes `proximo`.
    void geradorEm(int proximo) {
        // Takes numbers one at a time until the next one is reached: from 9 to 12 it consumes 9,
        // 10 and 11. It only moves forward, so a generator already past the number asked for stays
        // where it is.
        while (consulta_proximo_codigo(banco(), kGeradorReducaoZ) < proximo) {
            gera_proximo_codigo(banco(), kGeradorReducaoZ);
        }
    }
    // A Reduction Z stored by the till, with its totalisers SEQ 1..`totalizadores`.
    void guarda(int numero, int totalizadores, const std::string& status = "Pendente") {
        executa(
            "INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, MARCA_IMPRESSORA_FISCAL, "
            "MODELO_IMPRESSORA_FISCAL, NUMERO_SERIE_IMPRESSORA_FISCAL, "
            "MF_ADICIONAL_IMPRESSORA_FISCAL, "
            "USUARIO_IMPRESSORA_FISCAL, NUMERO_CAIXA, DATA_EMISSAO, HORA_EMISSAO, DATA_MOVIMENTO, "
            "TIPO_RELATORIO, "
            "COO_INICIAL, COO_FINAL, CONTADOR_REDUCAO_Z, CONTADOR_ORDEM_OPERACAO, "
            "CONTADOR_REINICIO_OPERACAO, "
            "GT_INICIAL, GT_FINAL, VENDA_BRUTA, VENDA_LIQUIDA, SUBSTITUICAO_TRIBUTARIA_ICMS, "
            "ISENTO_ICMS, "
            "NAO_INCIDENCIA_ICMS, SUBSTITUICAO_TRIBUTARIA_ISS, ISENTO_ISS, NAO_INCIDENCIA_ISS, "
            "OPERACOES_NAO_FISCAIS, DESCONTO_ICMS, DESCONTO_ISS, ACRESCIMO_ICMS, ACRESCIMO_ISS, "
            "CANCELAMENTO_ICMS, CANCELAMENTO_ISS, NUMERO_SERIE_CRIPTOGRAFADO, "
            "DATA_MOVIMENTO_CRIPTOGRAFADO, "
            "TIPO_IMPRESSORA_FISCAL, VERSAO_IMPRESSORA_FISCAL, CREDENC_IMPRESSORA_FISCAL) VALUES "
            "(1, " +
            std::to_string(numero) +
            ", 'DARUMA', 'FS700', 'DR0911BR000000123456', 'A', 2, 7, DATE '2026-11-30', TIME "
            "'22:15:30', "
            "DATE '2026-11-29', 1, 100, 180, 45, 181, 3, 1000.5, 2500.75, 1500.25, 1400.1, 10.1, "
            "20.2, 30.3, "
            "4.4, 5.5, 6.6, 7.7, 8.8, 9.9, 1.1, 2.2, 3.3, 4.5, 'X', 'Y', 'ECF-IF', '01.00.05', "
            "'CRED-77')");
        // The till's send status and receipt, as a sent Reduction Z carries them.
        executa("UPDATE MOV_CUPOM_FISCAL_REDUCAO_Z SET STATUS_ENVIO = '" + status +
                "', RECIBO_PAF_ECF = 'REC-" + std::to_string(numero) +
                "' WHERE EMPRESA = 1 AND NUMERO = " + std::to_string(numero));
        // The values grow with SEQ so that lines cannot be mistaken for one another: SEQ 2 gets
        // rate 12, name '2T1200' and total 201.
        for (int seq = 1; seq <= totalizadores; ++seq) {
            executa(
                "INSERT INTO MOV_IT_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, SEQ, ALIQUOTA, "
                "TOTALIZADOR_PARCIAL, TOTAL) "
                "VALUES (1, " +
                std::to_string(numero) + ", " + std::to_string(seq) + ", " +
                std::to_string(seq * 6) + ", '" + std::to_string(seq) + "T" +
                std::to_string(seq * 600) + "', " + std::to_string(seq * 100.5) + ")");
        }
        // The rows were numbered by hand, so the generator is moved past them; after guarda(9, 4)
        // a new record is offered 10, unless the generator was already further on.
        geradorEm(numero + 1);
    }
    // Typing the number is not enough: the record is brought in when the focus leaves the field,
    // which is why the brand is focused next. With a number not stored, the window stays on a new
    // record.
    void abreNumero(Driver& d, int numero) {
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.foca(QStringLiteral("edtmarca_impressora_fiscal"));
    }
    // The valid header typed, but for the field left out and the one typed otherwise.
    static void digitaCabecalho(Driver& d, const QString& sem = {}, const QString& outro = {},
                                const QString& texto = {}) {
        // The field named by sem is skipped even if outro names it too. With the default arguments
        // no control name matches, so the whole header is typed as listed.
        for (const CampoReducaoZ& c : kCabecalhoValidoZ) {
            const QString nome = QString::fromLatin1(c.controle);
            if (nome == sem) {
                continue;
            }
            d.digita(nome, nome == outro ? texto : QString::fromUtf8(c.texto));
        }
    }
    static void entraGrade(QDialog& j) {
        // Focus can only be given inside the active window, and a test may have activated another
        // one. Entering with the Tab reason starts a new line when the record is being edited, so
        // callers can type the first cell at once.
        QApplication::setActiveWindow(&j);
        auto* t = j.findChild<QTableView*>(QStringLiteral("dbtotalizadores"));
        t->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    static void digitaCelula(const QString& texto) {
        for (const QChar c : texto) {
            // The focused widget is asked for again at each key, because the first key in a cell
            // can open an editor that takes the focus. The characters pass through Latin-1, so
            // text outside it cannot be typed here.
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        // Return hands the cell over and moves to the next column; on the last one it posts the
        // line and starts another. An empty text therefore just leaves the cell as it is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Saves by F10, as the keyboard does.
    static void grava(Driver& d) { d.tecla(Qt::Key_F10); }
    // Gives the first row of the result, or an empty string when there is none, so a missing row
    // shows up as a failed comparison and not as a crash.
    QString le(const QString& sql) { return linhas(sql).value(0); }
    // The enciphered identification of record `numero` as the database's own transform gives it.
    bool cifrasDoBanco(int numero, const QString& serie, const QString& movimento) {
        // The transform runs inside the query, so the test needs no enciphered text of its own;
        // the count is 1 only if both columns match for that number. The serial and the date go in
        // by one arg() call, which replaces both markers together, so a percent sign in the first
        // value could not be taken for the second marker.
        return le(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_REDUCAO_Z WHERE EMPRESA = "
                                 "1 AND NUMERO = %1 "
                                 "AND NUMERO_SERIE_CRIPTOGRAFADO = UDF_GERA_CRIPTOGRAFIA('%2') "
                                 "AND DATA_MOVIMENTO_CRIPTOGRAFADO = UDF_GERA_CRIPTOGRAFIA('%3')")
                      .arg(numero)
                      .arg(serie, movimento)) == QLatin1String("1");
    }
    // The stored row's digest matches its columns (the routine every save checks with).
    bool hashValido(int numero) {
        // The check works on a global list, not on arguments: the list is set to this single row,
        // and the routine leaves its verdict in the first position of the entry, "S" for a match.
        // The verdict is copied before the list is emptied, which keeps this row out of a later
        // check.
        registros_hash = {
            registro_hash(kGeradorReducaoZ, {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                             {QStringLiteral("NUMERO"), QString::number(numero)}})};
        db::Transaction t(banco());
        t.start();
        verifica_hash_registros(banco());
        t.commit();
        const bool ok = registros_hash.front()[0] == QLatin1String("S");
        registros_hash.clear();
        return ok;
    }

    QString erro_;
};

// Each case spoils one header field and leaves the others valid, so the message can be traced to
// that field. No totaliser is typed either, yet its message is not among those expected: the
// header checks come first and the save stops at the first one that fails.
TEST_F(ReducaoZManutencaoTest, EachSaveCheckStopsWithItsMessageAndFocusStoringNothing) {
    struct Caso {
        const char* nome;
        const char* sem;    // the control left empty ...
        const char* outro;  // ... or typed otherwise
        const char* texto;
        QStringList mensagens;
        const char* foco;
    };
    const Caso casos[] = {
        {"no brand",
         "edtmarca_impressora_fiscal",
         "",
         "",
         {QStringLiteral("Atenção Exclusão: Marca Impressora não informado. Preencha o campo para "
                         "poder salvar o registro...")},
         "edtmarca_impressora_fiscal"},
        {"no model",
         "edtmodelo_impressora_fiscal",
         "",
         "",
         {QStringLiteral("Atenção Exclusão: Modelo Impressora não informado. Preencha o campo para "
                         "poder salvar o registro...")},
         "edtmodelo_impressora_fiscal"},
        {"no serial",
         "edtnumero_serie_impressora_fiscal",
         "",
         "",
         {QStringLiteral("Atenção Exclusão: Número Série Impressora não informado. Preencha o "
                         "campo para poder salvar o registro...")},
         "edtnumero_serie_impressora_fiscal"},
        {"no issue date",
         "edtdata_emissao",
         "",
         "",
         {QStringLiteral("Atenção: Data da Emissão não Informada ou Inválida. Verifique...")},
         "edtdata_emissao"},
        // The field itself refuses the text on leaving it; the save then finds no date.
        {"issue date 31/02",
         "",
         "edtdata_emissao",
         "31/02/2026",
         {QStringLiteral("Atenção: '31/02/2026' não é uma data válida. Verifique..."),
          QStringLiteral("Atenção: Data da Emissão não Informada ou Inválida. Verifique...")},
         "edtdata_emissao"},
        {"no time",
         "edthora_emissao",
         "",
         "",
         {QStringLiteral("Atenção Exclusão: Hora Emissão não informado. Preencha o campo para "
                         "poder salvar o registro...")},
         "edthora_emissao"},
        {"no movement date",
         "edtdata_movimento",
         "",
         "",
         {QStringLiteral("Atenção: Data do Movimento não Informada ou Inválida. Verifique...")},
         "edtdata_movimento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        digitaCabecalho(d, QString::fromLatin1(c.sem), QString::fromLatin1(c.outro),
                        QString::fromLatin1(c.texto));
        // The save button takes the focus first, so that the last field typed is left and
        // validated. It also makes the focus assertion meaningful, since the field in error can
        // only be focused again by the check itself.
        d.foca(QStringLiteral("btngravar"));
        grava(d);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        EXPECT_EQ(le(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_REDUCAO_Z")),
                  QStringLiteral("0"));
        // Closing with unsaved data asks for confirmation. The answer has to be queued beforehand,
        // and the messages are drained afterwards so that the next case starts from an empty list.
        messages().answers.push_back(true);
        j->reject();
        mensagens();
    }
}

// The header is complete here, so the save gets past the field checks and reaches the one on the
// totalisers.
TEST_F(ReducaoZManutencaoTest, AHeaderWithoutTotalisersIsRefused) {
    auto j = abre();
    Driver d(j.get());
    digitaCabecalho(d);
    d.foca(QStringLiteral("btngravar"));
    grava(d);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Impossível gravar a Redução Z sem totalizadores. Verifique...")});
    EXPECT_EQ(le(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_REDUCAO_Z")),
              QStringLiteral("0"));
    // A refused save leaves the record open, so the user can add the missing lines and try again.
    EXPECT_TRUE(janela(j).emEdicao());
    messages().answers.push_back(true);
    j->reject();
}

// A new record takes the generator's number at the save (the lines follow it even when another
// station took the one shown), or keeps a free number typed below it.
TEST_F(ReducaoZManutencaoTest, ANewRecordIsNumberedByTheGeneratorOrKeepsAFreeTypedNumber) {
    // A case combines how the number is entered with what happens to the generator before the
    // save; the numbers expected are worked out from these flags and not written in the table.
    struct Caso {
        const char* nome;
        bool digita;  // a number typed, this far from the generator's next
        int desvio;
        bool outraEstacao;  // another station takes the number shown before the save
        bool mantido;       // the typed number stays the record's
    };
    const Caso casos[] = {
        {"generator's number", false, 0, false, false},
        {"taken meanwhile by another station", false, 0, true, false},
        {"free number typed below the generator", true, -8, false, true},
        {"number typed at the generator's", true, 0, false, false},
        {"number typed above the generator", true, 28, false, false},
    };
    // Starting at 12 leaves room for the case that types a number 8 below the generator.
    geradorEm(12);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // From 12, the first case shows and stores 12. The second shows 13, loses it to the other
        // station and stores 14. The third has base 15, keeps the typed 7 and leaves the generator
        // at 15. The fourth types 15 and stores 15. The last has base 16, types 44, and is brought
        // back to 16, leaving 17 as the next number.
        const int base = static_cast<int>(consulta_proximo_codigo(banco(), kGeradorReducaoZ));
        const int mostrado = c.mantido ? base + c.desvio : base;
        const int gravado = c.outraEstacao ? base + 1 : mostrado;
        const int geradorDepois = c.mantido ? base : gravado + 1;
        auto j = abre();
        Driver d(j.get());
        if (c.digita) {
            // The number typed is not stored yet, so leaving the field loads nothing; it either
            // keeps the number or puts the generator's back, and this is asserted before the save.
            abreNumero(d, base + c.desvio);
        }
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QString::number(mostrado));
        EXPECT_EQ(j->findChild<QLabel*>(QStringLiteral("lblstatus_envio"))->text(),
                  QStringLiteral("Pendente"));
        digitaCabecalho(d);
        entraGrade(*j);
        // Rate, totaliser and total are the three columns in grid order. Return on the total posts
        // this line and starts another, which stays untouched and must not be saved: a single line
        // is expected in the table below.
        digitaCelula(QStringLiteral("18"));
        digitaCelula(QStringLiteral("01T1800"));
        digitaCelula(QStringLiteral("250,40"));
        if (c.outraEstacao) {
            // Taking a number straight from the generator stands for another station saving in
            // between. It happens after the window has shown its number and before the save, the
            // one moment at which the two can differ.
            gera_proximo_codigo(banco(), kGeradorReducaoZ);
        }
        d.foca(QStringLiteral("btngravar"));
        grava(d);
        EXPECT_EQ(
            mensagens(),
            QStringList{
                QStringLiteral("Atenção: Redução Z nº %1 gravada com sucesso.").arg(gravado)});
        // The saved record stays on screen under its final number, ready for "Alterar".
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QString::number(gravado));
        EXPECT_TRUE(j->findChild<QPushButton*>(QStringLiteral("btnalterar"))->isEnabled());
        EXPECT_FALSE(j->findChild<QPushButton*>(QStringLiteral("btngravar"))->isEnabled());
        // The query has no WHERE, so it also proves that no second record was stored; it relies on
        // the tables being emptied after each case.
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, MARCA_IMPRESSORA_FISCAL, DATA_MOVIMENTO, "
                                        "HORA_EMISSAO, STATUS_ENVIO "
                                        "FROM MOV_CUPOM_FISCAL_REDUCAO_Z")),
                  QStringList{
                      QStringLiteral("%1|BEMATECH|2026-12-01|23:10:05.000|Pendente").arg(gravado)});
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, ALIQUOTA, TOTALIZADOR_PARCIAL, TOTAL "
                                        "FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z")),
                  QStringList{QStringLiteral("%1|1|18|01T1800|250.4").arg(gravado)});
        // A number that was kept consumes nothing from the generator, while a generated one leaves
        // it at the number after the one stored.
        EXPECT_EQ(consulta_proximo_codigo(banco(), kGeradorReducaoZ), geradorDepois);
        // The enciphered identification as the database's own transform gives it, and a sound
        // digest.
        EXPECT_TRUE(cifrasDoBanco(gravado, QStringLiteral("BE091110100011204321"),
                                  QStringLiteral("2026-12-01")));
        EXPECT_TRUE(hashValido(gravado));
        // The exact count is not pinned; the floor of 30 is enough to tell a real digest from one
        // marked broken, which is stored with count 0.
        EXPECT_GT(le(QStringLiteral("SELECT HASH_MD5_QUANTIDADE FROM MOV_CUPOM_FISCAL_REDUCAO_Z"))
                      .toInt(),
                  30);
        // No answer is queued, because a record just saved must close without a question.
        j->reject();
        EXPECT_EQ(mensagens(), QStringList());
        // The totalisers are removed before their header, and the ESPELHO_2 rows go as well
        // although the test never writes them directly. The generator is not put back, which is
        // why each case reads its base again.
        executa("DELETE FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z");
        executa("DELETE FROM MOV_CUPOM_REDUCAO_Z_ESPELHO_2");
        executa("DELETE FROM MOV_CUPOM_FISCAL_REDUCAO_Z");
    }
}

// A new totaliser follows the highest SEQ stored for the record or shown in the grid.
TEST_F(ReducaoZManutencaoTest, ANewTotaliserFollowsTheHighestStoredOrShownSeq) {
    struct Caso {
        const char* nome;
        // Stored by SQL while the window is open, so the window can learn of it only by asking the
        // database again.
        int guardadoDepois;  // a SEQ another station stores after the window opened (0: none)
        int esperado;
    };
    // With SEQ 1 to 5 stored, the line typed in the grid is 6 and the next one 7. If 9 is stored
    // meanwhile, the highest is no longer the grid's 6 and the next one is 10.
    const Caso casos[] = {
        {"stored 5, grid 6", 0, 7},
        {"another station stored 9 meanwhile", 9, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        guarda(3, 5);
        auto j = abre();
        Driver d(j.get());
        abreNumero(d, 3);
        d.clica(QStringLiteral("btnalterar"));
        ASSERT_TRUE(janela(j).emEdicao());
        db::ClientDataSet& l = janela(j).registro().detalhe(0);
        entraGrade(*j);
        // This line was started by entering the grid and already carries its number and a zero
        // total before a key is pressed.
        ASSERT_EQ(l.state(), db::ClientDataSet::State::Insert);
        EXPECT_EQ(l.fieldByName("SEQ").asInteger(), 6);
        EXPECT_EQ(l.fieldByName("TOTAL").asFloat(), 0.0);
        digitaCelula(QStringLiteral("7"));
        digitaCelula(QStringLiteral("02T0700"));
        if (c.guardadoDepois > 0) {
            executa(
                "INSERT INTO MOV_IT_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, SEQ, "
                "TOTALIZADOR_PARCIAL, TOTAL) "
                "VALUES (1, 3, " +
                std::to_string(c.guardadoDepois) + ", 'F1', 1)");
        }
        digitaCelula(QStringLiteral("3"));  // the last column: posted, the next line starts
        ASSERT_EQ(l.state(), db::ClientDataSet::State::Insert);
        EXPECT_EQ(l.fieldByName("SEQ").asInteger(), c.esperado);
        messages().answers.push_back(true);
        j->reject();
        mensagens();
        executa("DELETE FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z");
        executa("DELETE FROM MOV_CUPOM_REDUCAO_Z_ESPELHO_2");
        executa("DELETE FROM MOV_CUPOM_FISCAL_REDUCAO_Z");
    }
}

// A totaliser line typed without its totaliser's name stays in the grid, refused by the dataset.
TEST_F(ReducaoZManutencaoTest, ATotaliserWithoutItsNameIsNotPosted) {
    auto j = abre();
    Driver d(j.get());
    digitaCabecalho(d);
    db::ClientDataSet& l = janela(j).registro().detalhe(0);
    entraGrade(*j);
    digitaCelula(QStringLiteral("18"));
    // Only Return is pressed, so the name stays empty while the cursor moves on to the total; the
    // refusal comes when the total is handed over and the line would be posted.
    digitaCelula(QString());
    digitaCelula(QStringLiteral("5"));
    // Refused in the system's own words, not the dataset's.
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Atenção: Totalizador Parcial não Informado. Verifique...")));
    // The refusal must reach the user as a message; an exception let through to the error handler
    // would be recorded here.
    EXPECT_EQ(erro_, QString());
    // The line is still being inserted, so what was typed is not lost, and recordCount() stays at
    // 0 because it does not count a line that was never posted.
    EXPECT_EQ(l.state(), db::ClientDataSet::State::Insert);
    EXPECT_EQ(l.recordCount(), 0);
    messages().answers.push_back(true);
    j->reject();
}

// Duplicating copies every header value and the totalisers with TOTAL 0 into a new record
// stored only by "Gravar", which the database stores as pending without a receipt.
TEST_F(ReducaoZManutencaoTest, DuplicatingCopiesTheHeaderAndTotalisersAtZeroUntilSaved) {
    // The key and the label must lead to the same result, so both are run through the same steps.
    struct Caso {
        const char* nome;
        std::function<void(Driver&, QDialog&)> aciona;
    };
    const Caso casos[] = {
        {"F12", [](Driver& d, QDialog&) { d.tecla(Qt::Key_F12); }},
        {"label",
         [](Driver&, QDialog& j) {
             QTest::mouseClick(j.findChild<QLabel*>(QStringLiteral("lblduplicar_registro")),
                               Qt::LeftButton);
         }},
    };
    // The same list is read from the source and from the copy, so the two rows can be compared as
    // text. Number, send status and receipt are left out because they must differ, as are the two
    // enciphered columns, which guarda fills with placeholder letters. A header column added to
    // the table is not checked until it is added here.
    const QString colunas = QStringLiteral(
        "MARCA_IMPRESSORA_FISCAL, MODELO_IMPRESSORA_FISCAL, NUMERO_SERIE_IMPRESSORA_FISCAL, "
        "MF_ADICIONAL_IMPRESSORA_FISCAL, USUARIO_IMPRESSORA_FISCAL, NUMERO_CAIXA, DATA_EMISSAO, "
        "HORA_EMISSAO, "
        "DATA_MOVIMENTO, TIPO_RELATORIO, COO_INICIAL, COO_FINAL, CONTADOR_REDUCAO_Z, "
        "CONTADOR_ORDEM_OPERACAO, "
        "CONTADOR_REINICIO_OPERACAO, GT_INICIAL, GT_FINAL, VENDA_BRUTA, VENDA_LIQUIDA, "
        "SUBSTITUICAO_TRIBUTARIA_ICMS, "
        "ISENTO_ICMS, NAO_INCIDENCIA_ICMS, SUBSTITUICAO_TRIBUTARIA_ISS, ISENTO_ISS, "
        "NAO_INCIDENCIA_ISS, "
        "OPERACOES_NAO_FISCAIS, DESCONTO_ICMS, DESCONTO_ISS, ACRESCIMO_ICMS, ACRESCIMO_ISS, "
        "CANCELAMENTO_ICMS, "
        "CANCELAMENTO_ISS, TIPO_IMPRESSORA_FISCAL, VERSAO_IMPRESSORA_FISCAL, "
        "CREDENC_IMPRESSORA_FISCAL");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The source is stored as sent, with a receipt, so that a copy which wrongly carried these
        // over would be noticed.
        guarda(5, 3, "Enviado");
        // Read before the window opens: the copy must be offered this number, 6 in the first case,
        // when the generator was not already further on.
        const int novo = static_cast<int>(consulta_proximo_codigo(banco(), kGeradorReducaoZ));
        auto j = abre();
        Driver d(j.get());
        // A new record has nothing stored to duplicate.
        c.aciona(d, *j);
        EXPECT_EQ(mensagens(), QStringList());
        abreNumero(d, 5);
        // The question is answered during the key press or click itself, so the answer must
        // already be waiting.
        messages().answers.push_back(true);
        c.aciona(d, *j);
        EXPECT_EQ(
            mensagens(),
            (QStringList{QStringLiteral("Confirmação: Deseja realmente duplicar esta redução Z?"),
                         QStringLiteral("Atenção: Redução Z duplicada com sucesso!!!")}));
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QString::number(novo));
        // The copy is on screen but the table still holds the source alone; nothing is stored
        // before the save.
        EXPECT_EQ(le(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_REDUCAO_Z")),
                  QStringLiteral("1"));
        // Taken while the source is the only row, so the result is one line, to be compared later
        // with the stored copy.
        const QStringList origem =
            linhas(QStringLiteral("SELECT %1 FROM MOV_CUPOM_FISCAL_REDUCAO_Z").arg(colunas));
        EXPECT_EQ(d.texto(QStringLiteral("edtmarca_impressora_fiscal")), QStringLiteral("DARUMA"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcredenc_impressora_fiscal")),
                  QStringLiteral("CRED-77"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdata_movimento")), QStringLiteral("29/11/2026"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcancelamento_iss")), QStringLiteral("4,50"));
        db::ClientDataSet& l = janela(j).registro().detalhe(0);
        QStringList itens;
        // The walk moves the cursor of the dataset the window itself uses, so it is done before
        // the save and not in the middle of typing.
        for (l.first(); !l.eof(); l.next()) {
            itens << QStringLiteral("%1|%2|%3|%4")
                         .arg(l.fieldByName("SEQ").asInteger())
                         .arg(l.fieldByName("ALIQUOTA").asFloat())
                         .arg(l.fieldByName("TOTALIZADOR_PARCIAL").asString())
                         .arg(l.fieldByName("TOTAL").asFloat());
        }
        // Sequence, rate and name are those guarda gave the source; its totals of 100.5, 201 and
        // 301.5 must have become 0.
        EXPECT_EQ(itens,
                  (QStringList{QStringLiteral("1|6|1T600|0"), QStringLiteral("2|12|2T1200|0"),
                               QStringLiteral("3|18|3T1800|0")}));

        d.foca(QStringLiteral("btngravar"));
        grava(d);
        EXPECT_EQ(
            mensagens(),
            QStringList{QStringLiteral("Atenção: Redução Z nº %1 gravada com sucesso.").arg(novo)});
        // Every header value as the source's, stored pending and without the source's receipt.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT %1 FROM MOV_CUPOM_FISCAL_REDUCAO_Z WHERE NUMERO = %2")
                       .arg(colunas)
                       .arg(novo)),
            origem.mid(0, 1));
        // The source has the lower number and so comes first. COALESCE turns a null receipt into
        // empty text, so the copy passes whether the column is null or empty.
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS_ENVIO, COALESCE(RECIBO_PAF_ECF, '') FROM "
                                        "MOV_CUPOM_FISCAL_REDUCAO_Z ORDER BY NUMERO")),
                  (QStringList{QStringLiteral("Enviado|REC-5"), QStringLiteral("Pendente|")}));
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT SEQ, ALIQUOTA, TOTALIZADOR_PARCIAL, TOTAL FROM "
                                  "MOV_IT_CUPOM_FISCAL_REDUCAO_Z WHERE NUMERO = %1 ORDER BY SEQ")
                       .arg(novo)),
            (QStringList{QStringLiteral("1|6|1T600|0"), QStringLiteral("2|12|2T1200|0"),
                         QStringLiteral("3|18|3T1800|0")}));
        // The copy must get a digest of its own, made from its new number and values.
        EXPECT_TRUE(hashValido(novo));
        j->reject();
        mensagens();
        executa("DELETE FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z");
        executa("DELETE FROM MOV_CUPOM_REDUCAO_Z_ESPELHO_2");
        executa("DELETE FROM MOV_CUPOM_FISCAL_REDUCAO_Z");
    }
}

// A change to a record whose stored row still matches its digest gets a new sound one; to one
// changed behind the system's back, the digest "0" with count 0.
TEST_F(ReducaoZManutencaoTest, AChangeOverAStaleDigestIsSavedWithDigestZero) {
    struct Caso {
        const char* nome;
        bool adulterado;
    };
    // The two cases differ by a single UPDATE made between the first save and the change, so a
    // difference in the final digest can only come from it.
    for (const Caso& c : {Caso{"sound row", false}, Caso{"row changed outside the system", true}}) {
        SCOPED_TRACE(c.nome);
        const int numero = static_cast<int>(consulta_proximo_codigo(banco(), kGeradorReducaoZ));
        // Built once, because changing the record must report the same number as creating it.
        const QString gravou =
            QStringLiteral("Atenção: Redução Z nº %1 gravada com sucesso.").arg(numero);
        {
            // Stored through the window first, so its digest is sound.
            auto j = abre();
            Driver d(j.get());
            digitaCabecalho(d);
            entraGrade(*j);
            digitaCelula(QStringLiteral("12"));
            digitaCelula(QStringLiteral("01T1200"));
            digitaCelula(QStringLiteral("99"));
            d.foca(QStringLiteral("btngravar"));
            grava(d);
            ASSERT_EQ(mensagens(), QStringList{gravou});
            j->reject();
        }
        // Establishes that the digest was sound to begin with; otherwise the mark found at the end
        // could come from the first save.
        ASSERT_TRUE(hashValido(numero));
        if (c.adulterado) {
            // Written directly in the table, so no digest is made for the new value. There is no
            // WHERE because this is the only record at this point.
            executa("UPDATE MOV_CUPOM_FISCAL_REDUCAO_Z SET VENDA_BRUTA = 999999");
            // Confirms that the change is one the digest notices, without which the rest of the
            // case would prove nothing.
            ASSERT_FALSE(hashValido(numero));
        }
        auto j = abre();
        Driver d(j.get());
        abreNumero(d, numero);
        d.clica(QStringLiteral("btnalterar"));
        // The window changes a different column from the one altered outside, so its own save has
        // no reason to touch VENDA_BRUTA.
        d.digita(QStringLiteral("edtcredenc_impressora_fiscal"), QStringLiteral("NOVO-CRED"));
        d.foca(QStringLiteral("btngravar"));
        grava(d);
        EXPECT_EQ(mensagens(), QStringList{gravou});
        EXPECT_EQ(
            le(QStringLiteral("SELECT CREDENC_IMPRESSORA_FISCAL FROM MOV_CUPOM_FISCAL_REDUCAO_Z")),
            QStringLiteral("NOVO-CRED"));
        // Digest and count are joined so that one comparison covers both. In SQL a null in either
        // makes the whole result null, which would then not equal "0|0".
        const QString hash = le(QStringLiteral(
            "SELECT HASH_MD5 || '|' || HASH_MD5_QUANTIDADE FROM MOV_CUPOM_FISCAL_REDUCAO_Z"));
        if (c.adulterado) {
            // Making a new digest here would make the outside change look legitimate; the zero
            // keeps the record marked after later saves through the window.
            EXPECT_EQ(hash, QStringLiteral("0|0"));
        } else {
            EXPECT_NE(hash, QStringLiteral("0|0"));
            EXPECT_TRUE(hashValido(numero));
        }
        j->reject();
        mensagens();
        executa("DELETE FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z");
        executa("DELETE FROM MOV_CUPOM_REDUCAO_Z_ESPELHO_2");
        executa("DELETE FROM MOV_CUPOM_FISCAL_REDUCAO_Z");
    }
}

// Another station holding the row: "Alterar" and "Excluir" end with the database's error, the
// focus on the number and the record as stored.
TEST_F(ReducaoZManutencaoTest, ARowLockedByAnotherStationIsRefusedWithTheDatabasesError) {
    // The expected error text is not part of the case, since both buttons must meet the same lock.
    struct Caso {
        const char* nome;
        const char* botao;
        std::deque<bool> respostas;
        QStringList mensagens;
    };
    // "Alterar" meets the lock at once and asks nothing. "Excluir" asks first, so it needs an
    // answer, and only then reaches the locked row.
    const Caso casos[] = {
        {"Alterar", "btnalterar", {}, {}},
        {"Excluir",
         "btnexcluir",
         {true},
         {QStringLiteral("Confirmação: Deseja realmente excluir a Redução Z nº 8?\r ESSA OPERAÇÃO "
                         "NÃO PODE SER DESFEITA!")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        guarda(8, 2);
        auto j = abre();
        Driver d(j.get());
        abreNumero(d, 8);
        // A second connection with the application's own parameters plays the other station. It is
        // opened after the record is on screen, so loading is not affected by the lock.
        db::Connection outra;
        outra.setParams(dm->Firebird.params());
        outra.connect();
        db::Transaction t(outra);
        t.start();
        // Setting the column to itself changes no value, but it makes a new row version that keeps
        // the row locked until this transaction ends.
        outra.executeImmediate(
            "UPDATE MOV_CUPOM_FISCAL_REDUCAO_Z SET VENDA_BRUTA = VENDA_BRUTA WHERE NUMERO = 8", &t);
        // Cleared so that the error read below can only come from the click.
        erro_.clear();
        messages().answers = c.respostas;
        d.clica(QString::fromLatin1(c.botao));
        EXPECT_EQ(mensagens(), c.mensagens);
        // Only the word is looked for, in either case, because the database's full message also
        // carries details that this test does not fix.
        EXPECT_TRUE(erro_.contains(QStringLiteral("lock"), Qt::CaseInsensitive))
            << erro_.toStdString();
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
        // The record must not stay half open: it is out of edition and its fields are read-only
        // again, as before the click.
        EXPECT_FALSE(janela(j).emEdicao());
        EXPECT_TRUE(
            d.controle<QLineEdit>(QStringLiteral("edtmarca_impressora_fiscal"))->isReadOnly());
        // The lock is released before the tables are read and emptied, as the deletions below
        // would otherwise meet it too.
        t.rollback();
        // Both totalisers must still be there: a refused deletion of the header may not leave the
        // record without its lines.
        EXPECT_EQ(le(QStringLiteral(
                      "SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z WHERE NUMERO = 8")),
                  QStringLiteral("2"));
        EXPECT_EQ(
            le(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_REDUCAO_Z WHERE NUMERO = 8")),
            QStringLiteral("1"));
        j->reject();
        mensagens();
        executa("DELETE FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z");
        executa("DELETE FROM MOV_CUPOM_REDUCAO_Z_ESPELHO_2");
        executa("DELETE FROM MOV_CUPOM_FISCAL_REDUCAO_Z");
    }
}

// "Excluir" asks; "Sim" deletes the header with its totalisers in one transaction, says so and
// clears the window; "Não" keeps everything. Another record's totalisers stay.
TEST_F(ReducaoZManutencaoTest, DeletingTakesTheTotalisersAlongAndClearsTheWindow) {
    {
        // Nothing stored under the number shown: nothing to delete.
        auto j = abre();
        // A window just opened shows the generator's next number, which belongs to no stored
        // record, so the button has nothing to act on and must not even ask.
        Driver d(j.get());
        const QString numero = d.texto(QStringLiteral("edtnumero"));
        d.clica(QStringLiteral("btnexcluir"));
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral(
                      "Atenção: Número da Redução Z não informado ou inexistente. Verifique...")});
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), numero);
        // The new record that was being typed stays open, with its number unchanged.
        EXPECT_TRUE(janela(j).emEdicao());
        j->reject();
    }
    // The answer decides the messages, the rows left, the number shown and whether the window is
    // in edition afterwards.
    struct Caso {
        const char* nome;
        bool resposta;
        QStringList depois;  // the records' numbers and their totaliser counts
        // After "Sim" the window starts a new record and offers 10, the number after 9; after
        // "Não" it still shows 9.
        QString mostrado;
    };
    const Caso casos[] = {
        {"Sim", true, {QStringLiteral("2|3")}, QStringLiteral("10")},
        {"Não", false, {QStringLiteral("2|3"), QStringLiteral("9|4")}, QStringLiteral("9")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Record 2 is there to show that a deletion reaches only the totalisers of its own header.
        // Storing 9 after it leaves the generator at 10.
        guarda(2, 3);
        guarda(9, 4);
        auto j = abre();
        Driver d(j.get());
        abreNumero(d, 9);
        messages().answers.push_back(c.resposta);
        d.clica(QStringLiteral("btnexcluir"));
        QStringList esperadas{
            QStringLiteral("Confirmação: Deseja realmente excluir a Redução Z nº 9?\r ESSA "
                           "OPERAÇÃO NÃO PODE SER DESFEITA!")};
        if (c.resposta) {
            esperadas << QStringLiteral("Atenção: Redução Z excluída com sucesso!");
        }
        EXPECT_EQ(mensagens(), esperadas);
        // Tells a deletion that ended in a database error from one that went through.
        EXPECT_TRUE(erro_.isEmpty()) << erro_.toStdString();
        // The totalisers are counted under each header, giving lines such as "2|3" for record 2
        // with three of them.
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT Z.NUMERO, (SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z I "
                      "WHERE I.EMPRESA = Z.EMPRESA AND I.NUMERO = Z.NUMERO) FROM "
                      "MOV_CUPOM_FISCAL_REDUCAO_Z Z ORDER BY Z.NUMERO")),
                  c.depois);
        // Lines left without a header would not appear in the query above, so the whole table is
        // counted too: 3 after the deletion, or 3 + 4 = 7 when it was declined.
        EXPECT_EQ(le(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z")),
                  QString::number(c.resposta ? 3 : 7));
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), c.mostrado);
        // A cleared window is already in edition for a new record, while a declined deletion
        // leaves the stored one merely shown.
        EXPECT_EQ(janela(j).emEdicao(), c.resposta);
        j->reject();
        mensagens();
        executa("DELETE FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z");
        executa("DELETE FROM MOV_CUPOM_REDUCAO_Z_ESPELHO_2");
        executa("DELETE FROM MOV_CUPOM_FISCAL_REDUCAO_Z");
    }
}

// "Consulta" and F4 in the number have no lookup to open; Ctrl+H opens the audit lookup
// filtered on the record shown.
TEST_F(ReducaoZManutencaoTest, ConsultaChangesNothingAndCtrlHOpensTheRecordsAuditLookup) {
    guarda(4, 1);
    // Stands in for the audit lookup and must exist before Ctrl+H is pressed; it counts the
    // openings and keeps the title seen while it was open.
    TelaSubstituta historico(QStringLiteral("frmcons_historico_sistema"));
    auto j = abre();
    Driver d(j.get());
    abreNumero(d, 4);
    // abreNumero leaves the focus on the brand, so it is brought back for F4 to be pressed in the
    // number field.
    d.foca(QStringLiteral("edtnumero"));
    // An empty list means that no window opened while the action ran.
    EXPECT_EQ(comJanelas([&d] { d.tecla(Qt::Key_F4); }), QStringList());
    EXPECT_EQ(comJanelas([&d] { d.clica(QStringLiteral("sbconsulta")); }), QStringList());
    // The number and a loaded field are both checked, since a lookup that returned nothing could
    // still have cleared the record.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("4"));
    EXPECT_EQ(d.texto(QStringLiteral("edtmarca_impressora_fiscal")), QStringLiteral("DARUMA"));
    EXPECT_EQ(mensagens(), QStringList());
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(historico.aberturas, 1);
    // The filter is passed through a global emptied in SetUp, so the number found in it was put
    // there during this test.
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("4"))) << filtro_relatorio.toStdString();
    // The lookup is opened under the title of the window that called it.
    EXPECT_EQ(historico.titulo_durante, j->windowTitle());
    j->reject();
}

}  // namespace reducao_z_teste
}  // namespace zx::test
