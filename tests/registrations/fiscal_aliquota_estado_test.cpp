// The states with their destination rates: a window keyed by ESTADO on the item-grid variant,
// every save stamped, the audit row listing how the destination lines changed.

#include "forms/cadastro_itens.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// "[NAME]" right-aligned in 33, " = [value]", and the carriage return that ends each line.
QString linhaEsperada(const QString& campo, const QString& valor) {
    // The padding goes to the left, so "[OPERACAO]", 10 characters, gets 23 blanks before it. A
    // name too long for 33 would not be cut.
    return (QLatin1Char('[') + campo + QLatin1Char(']')).rightJustified(33, QLatin1Char(' ')) + QStringLiteral(" = [") +
           valor + QStringLiteral("]\r");
}

QString destinoEsperado(int seq, const char* destino, const char* aliquota, const char* operacao) {
    // One destination line in the audit: a heading with its SEQ and no value, then three fields.
    // The operation is read as UTF-8 because "Inclusão" and the others have accents, which Latin-1
    // would garble; state and rate are plain ASCII.
    return QStringLiteral("[SEQ %1]").arg(seq).rightJustified(33, QLatin1Char(' ')) + QLatin1Char('\r') +
           linhaEsperada(QStringLiteral("ESTADO_DESTINO"), QString::fromLatin1(destino)) +
           linhaEsperada(QStringLiteral("ALIQUOTA_DESTINO"), QString::fromLatin1(aliquota)) +
           linhaEsperada(QStringLiteral("OPERACAO"), QString::fromUtf8(operacao));
}

// Every test starts with SP holding three destination lines, SEQ 1 to 3, and with the window open
// but no state loaded. The helpers reach the window's own dataset and grid, so a test can mix
// typing in boxes with direct work on the lines.
class AliquotaEstadoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // A fresh installation already has SP, so a plain INSERT would collide with its key; this
        // sets known values in either case.
        executa("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, ALIQUOTA_ICMS, CODIGO_ESTADO_IBGE) "
                "VALUES ('SP', 'SAO PAULO', 18, 35)");
        for (const char* l : {"(1, 'PR', 12)", "(2, 'RJ', 7)", "(3, 'MG', 7)"}) {
            // The statement already opens the parenthesis for 'SP', so l + 1 skips the one at the
            // start of each text: "(1, 'PR', 12)" is added as "1, 'PR', 12)".
            executa(std::string("INSERT INTO CAD_IT_ALIQUOTA_ICMS_ESTADO (ESTADO, SEQ, ESTADO_DESTINO, ALIQUOTA_DESTINO) "
                                "VALUES ('SP', ") + (l + 1));
        }
        j_ = abre(QStringLiteral("frmcad_aliquota_icms_estado"));
    }
    // The cast is unchecked and holds only while this window is built as a JanelaCadastroItens.
    forms::JanelaCadastroItens* janela() { return static_cast<forms::JanelaCadastroItens*>(j_.get()); }
    db::ClientDataSet& itens() { return janela()->itens(); }
    // The state is typed in small letters, and moving on to the name box is what loads the record
    // with its lines.
    void abreSP(Driver& d) {
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("sp"));
        d.foca(QStringLiteral("edtnome_estado"));
    }
    // A destination line typed into a new row of the grid and posted.
    void novaLinha(const char* destino, double aliquota) {
        // When the dataset is already inserting, that row is used; asking for another would start
        // a second line.
        if (itens().state() != db::ClientDataSet::State::Insert) {
            janela()->grade().novaLinha();
        }
        auto& m = janela()->grade().modelo();
        // The destination goes through the grid's model like a user's edit, which is where "sp"
        // becomes SP. The rate is set on the field itself, with no text to parse. A failed ASSERT
        // leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(m.setData(m.index(m.linhaAtual(), 0), QString::fromLatin1(destino), Qt::EditRole));
        itens().fieldByName("ALIQUOTA_DESTINO").setValue(aliquota);
        itens().post();
    }
    QString textoHistorico() {
        // The newest audit row comes first, so value(0) is the last operation's text, or an empty
        // text when there is no row.
        const QStringList t = linhasHistorico(QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA ORDER BY NUMERO DESC"));
        return t.value(0);
    }
    QStringList destinos() {
        // Rates are compared as whole thousandths, 7.126 as 7126, which keeps the third decimal
        // and avoids depending on how a decimal is printed.
        return linhas(QStringLiteral("SELECT ESTADO, SEQ, ESTADO_DESTINO, CAST(ALIQUOTA_DESTINO * 1000 AS INTEGER) "
                                     "FROM CAD_IT_ALIQUOTA_ICMS_ESTADO ORDER BY ESTADO, SEQ"));
    }
    // Owns the window for the whole test. References obtained from itens() or the grid's model are
    // valid only as long as it lives.
    std::unique_ptr<QDialog> j_;
};

TEST_F(AliquotaEstadoTest, ANewStateIsStampedAndItsAuditListsEachLineAsAnInclusion) {
    Driver d(j_.get());
    // A fresh installation holds every state of the federation: the abroad one is new.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("ex"));
    d.digita(QStringLiteral("edtnome_estado"), QStringLiteral("exterior"));
    d.digita(QStringLiteral("edtcodigo_estado_ibge"), QStringLiteral("99"));
    d.digita(QStringLiteral("edtaliquota_icms"), QStringLiteral("19,5"));
    d.foca(QStringLiteral("dbit_aliquota_icms_estado"));
    novaLinha("sp", 12);
    // Any two characters: the destination table has no key on the state.
    novaLinha("xx", 7.126);
    // Exactly the two posted lines: no empty one has been opened behind them.
    ASSERT_EQ(itens().recordCount(), 2);
    EXPECT_EQ(itens().fieldByName("ESTADO_DESTINO").asString(), QStringLiteral("XX"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The rate typed as "19,5" comes back as 195 tenths. The stamps are checked only for being
    // present, since their values depend on the moment of the save.
    EXPECT_EQ(linhas(QStringLiteral("SELECT ESTADO, NOME_ESTADO, CODIGO_ESTADO_IBGE, CAST(ALIQUOTA_ICMS * 10 AS INTEGER), "
                                    "DATA_ALTERACAO IS NOT NULL, HORA_ALTERACAO IS NOT NULL "
                                    "FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = 'EX'")),
              QStringList{QStringLiteral("EX|EXTERIOR|99|195|true|true")});
    // EX sorts before SP, so its lines are the first two; the total of 5 adds the three that SetUp
    // gave to SP. The table keeps 7.126 in full, while the audit below shows it rounded to 7,13.
    EXPECT_EQ(destinos().mid(0, 2), (QStringList{QStringLiteral("EX|1|SP|12000"), QStringLiteral("EX|2|XX|7126")}));
    EXPECT_EQ(destinos().size(), 5);
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_ALIQUOTA_ICMS_ESTADO")});
    const QString texto = textoHistorico();
    EXPECT_TRUE(texto.startsWith(linhaEsperada(QStringLiteral("ESTADO"), QStringLiteral("EX")))) << texto.toStdString();
    // The first carriage return ends the last line about the state, the second leaves an empty
    // line before the destination lines.
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\r") + destinoEsperado(1, "SP", "12,00", "Inclusão") +
                               destinoEsperado(2, "XX", "7,13", "Inclusão")))
        << texto.toStdString();
    // Lines in the audit end with a carriage return alone, so a line feed anywhere would be a
    // change of format.
    EXPECT_FALSE(texto.contains(QLatin1Char('\n')));
}

// "Gravar" pressed while a destination line is still being typed stores that line with the
// state, as it stores what is typed in the state's own boxes; a line typed without a destination
// is dropped by the line's own rule, and a new line never typed into is no line.
TEST_F(AliquotaEstadoTest, ALineStillBeingTypedIsSavedWithTheState) {
    const struct {
        const char* nome;
        const char* destino;  // nullptr: the new line is never typed into
        QStringList esperadas;
    } casos[] = {
        {"linha digitada", "rs", {QStringLiteral("SP|4|RS|4000")}},
        {"sem destino", "", {}},
        {"nunca digitada", nullptr, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // All cases share one window and one database, so the line an earlier case added is
        // removed before SP is loaded again.
        executa("DELETE FROM CAD_IT_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = 'SP' AND SEQ > 3");
        Driver d(j_.get());
        abreSP(d);
        d.clica(QStringLiteral("btnalterar"));
        d.foca(QStringLiteral("dbit_aliquota_icms_estado"));
        // The new line is deliberately not posted: the dataset is still inserting when "btngravar"
        // is clicked, so storing the line is left to the save itself.
        janela()->grade().novaLinha();
        ASSERT_EQ(itens().state(), db::ClientDataSet::State::Insert);
        if (c.destino) {
            auto& m = janela()->grade().modelo();
            ASSERT_TRUE(m.setData(m.index(m.linhaAtual(), 0), QString::fromLatin1(c.destino), Qt::EditRole));
            // Column 2 is the rate. It is entered as text here, and "4" is read back as 4000
            // thousandths.
            ASSERT_TRUE(m.setData(m.index(m.linhaAtual(), 2), QStringLiteral("4"), Qt::EditRole));
        }
        test::messages().answers = {true};
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        // The three original lines come first, so mid(3) holds just what this case added: one line
        // with SEQ 4, or nothing.
        EXPECT_EQ(destinos().mid(3), c.esperadas);
        EXPECT_EQ(destinos().mid(0, 3), (QStringList{QStringLiteral("SP|1|PR|12000"), QStringLiteral("SP|2|RJ|7000"),
                                                     QStringLiteral("SP|3|MG|7000")}));
    }
}

TEST_F(AliquotaEstadoTest, AChangeListsChangedRemovedAndAddedLinesButNotOneInTheFourthDecimal) {
    Driver d(j_.get());
    abreSP(d);
    ASSERT_EQ(itens().recordCount(), 3);
    // Before "Alterar" the grid takes no new line.
    d.foca(QStringLiteral("dbit_aliquota_icms_estado"));
    EXPECT_EQ(itens().recordCount(), 3);
    EXPECT_NE(itens().state(), db::ClientDataSet::State::Insert);

    d.clica(QStringLiteral("btnalterar"));
    // Changes the rate of the line at a position counted from 0, walking from the first record and
    // posting at once. Positions shift when a line is deleted, so both uses come before the
    // deletion.
    const auto muda = [&](int linha, double aliquota) {
        itens().first();
        for (int i = 0; i < linha; ++i) {
            itens().next();
        }
        itens().edit();
        itens().fieldByName("ALIQUOTA_DESTINO").setValue(aliquota);
        itens().post();
    };
    // 12.0004 differs from 12 only in the fourth decimal and must not count as a change. 7.001
    // differs in the third and does, although the audit prints it as 7,00.
    muda(0, 12.0004);
    muda(2, 7.001);
    auto& m = janela()->grade().modelo();
    // Row 1 is RJ; the deletion takes the current line, so it has to be selected first.
    janela()->tabela()->setCurrentIndex(m.index(1, 0));
    // The answer must be waiting before the key is pressed, because the question comes up while
    // the key is being handled.
    test::messages().answers = {true};
    QTest::keyClick(janela()->tabela(), Qt::Key_Delete);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Confirmação: Desejas Realmente Excluir RJ das Alíquotas de Destino do Estado ?")});
    novaLinha("ba", 4.5);
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The new line gets SEQ 4, one above the highest left, and the number freed by RJ is not used
    // again.
    EXPECT_EQ(destinos(), (QStringList{QStringLiteral("SP|1|PR|12000"), QStringLiteral("SP|3|MG|7001"),
                                       QStringLiteral("SP|4|BA|4500")}));
    const QString texto = textoHistorico();
    // The operations are listed by SEQ and not in the order they were made: RJ removed, MG
    // changed, BA added. MG shows the rate to two decimals, so its change can be told only from
    // the operation.
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\r") + destinoEsperado(2, "RJ", "7,00", "Exclusão") +
                               destinoEsperado(3, "MG", "7,00", "Alteração") + destinoEsperado(4, "BA", "4,50", "Inclusão")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("[SEQ 1]")));
}

TEST_F(AliquotaEstadoTest, AnUnchangedSaveIsStampedAndAuditedWithoutLinesAndDeletionTakesTheLines) {
    Driver d(j_.get());
    abreSP(d);
    d.clica(QStringLiteral("btnalterar"));
    // Nothing was edited in between, yet the save still stamps the state and writes an audit row;
    // only the destination lines stay out of it.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT DATA_ALTERACAO IS NOT NULL, HORA_ALTERACAO IS NOT NULL "
                                    "FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = 'SP'")),
              QStringList{QStringLiteral("true|true")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA")), QStringList{QStringLiteral("Alteração")});
    EXPECT_FALSE(textoHistorico().contains(QStringLiteral("[SEQ")));

    // The expected count is taken before the deletion, so the test doesn't depend on how many
    // states an installation comes with.
    const QStringList outros = linhas(QStringLiteral("SELECT COUNT(*) - 1 FROM CAD_ALIQUOTA_ICMS_ESTADO"));
    abreSP(d);
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir A Aliquota de Icms do Estado|SAO PAULO ?")});
    // The other states of a fresh installation stay.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = 'SP'")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_ALIQUOTA_ICMS_ESTADO")), outros);
    // SetUp's three lines were the only ones in the table, so an empty result shows that they went
    // with their state.
    EXPECT_EQ(destinos(), QStringList());
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA ORDER BY NUMERO")),
              (QStringList{QStringLiteral("Alteração"), QStringLiteral("Exclusão")}));
    // A deleted state lists all its lines as exclusions, so the audit still holds the rates that
    // the table has lost.
    EXPECT_TRUE(textoHistorico().endsWith(QStringLiteral("\r\r") + destinoEsperado(1, "PR", "12,00", "Exclusão") +
                                          destinoEsperado(2, "RJ", "7,00", "Exclusão") +
                                          destinoEsperado(3, "MG", "7,00", "Exclusão")))
        << textoHistorico().toStdString();
}

// The destination grid's keys pressed on the grid: Ctrl+Del takes no line and asks nothing;
// Enter on a filled line goes on to the next cell, and on the empty last line leaves the grid
// for "Gravar".
TEST_F(AliquotaEstadoTest, CtrlDelTakesNoLineAndEnterOnTheEmptyLastLineGoesToGravar) {
    Driver d(j_.get());
    abreSP(d);
    d.clica(QStringLiteral("btnalterar"));
    auto& m = janela()->grade().modelo();
    d.foca(QStringLiteral("dbit_aliquota_icms_estado"));
    janela()->tabela()->setCurrentIndex(m.index(1, 0));
    // Row 1 is a filled line that Delete alone would offer to remove, as the change test shows.
    // With Ctrl neither the question nor the deletion may happen, and no new line may open.
    d.tecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(itens().recordCount(), 3);
    EXPECT_NE(itens().state(), db::ClientDataSet::State::Insert);

    janela()->tabela()->setCurrentIndex(m.index(2, 0));
    // Row 2 is the last filled line. Enter keeps the focus in the grid and stays on that row,
    // moving only between its cells.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("dbit_aliquota_icms_estado"));
    EXPECT_EQ(janela()->tabela()->currentIndex().row(), 2);

    janela()->grade().novaLinha();
    ASSERT_EQ(itens().state(), db::ClientDataSet::State::Insert);
    janela()->tabela()->setCurrentIndex(m.index(m.linhaAtual(), 0));
    // On a new line with nothing typed, Enter ends the entry and moves to "btngravar". The
    // unfinished line must raise no message.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// Each refused case lacks one value, so its message names the check that stopped it. Zero is
// treated differently by field: as a rate it is a value and is saved, as an IBGE code it counts as
// missing, just like an empty box. The case that saves comes last, because the others expect to
// find no EX in the table.
TEST_F(AliquotaEstadoTest, TheChecksComeInOrderARateOf0SavesAnIbgeCodeOf0DoesNot) {
    struct Caso {
        const char* sigla;
        const char* nome;
        const char* ibge;
        const char* aliquota;
        const char* mensagem;  // empty: saved
    };
    // The abroad state, the one a fresh installation lacks.
    const Caso casos[] = {
        {"", "EXTERIOR", "99", "17", "Sigla do Estado Brasileiro"},
        {"EX", "", "52", "17", "Nome do Estado Brasileiro"},
        {"EX", "EXTERIOR", "99", "", "Alíquota de Icms do Estado"},
        {"EX", "EXTERIOR", "0", "17", "Código do Estado IBGE"},
        {"EX", "EXTERIOR", "", "17", "Código do Estado IBGE"},
        {"EX", "EXTERIOR", "99", "0", ""},
    };
    Driver d(j_.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mensagem) + " " + c.ibge + " " + c.aliquota);
        // The same window serves all cases, so the boxes must be emptied of what the refused save
        // before left in them.
        d.clica(QStringLiteral("btnlimpar"));
        d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.sigla));
        d.digita(QStringLiteral("edtnome_estado"), QString::fromLatin1(c.nome));
        d.digita(QStringLiteral("edtcodigo_estado_ibge"), QString::fromLatin1(c.ibge));
        d.digita(QStringLiteral("edtaliquota_icms"), QString::fromLatin1(c.aliquota));
        d.clica(QStringLiteral("btngravar"));
        // The field names have accents and are read as UTF-8; the typed values are plain ASCII, so
        // Latin-1 is enough for them.
        const QString msg = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(test::mensagens(),
                  msg.isEmpty() ? QStringList()
                                : QStringList{QStringLiteral("Atenção Exclusão: ") + msg +
                                              QStringLiteral(" não informado. Preencha o campo para poder salvar o "
                                                             "registro...")});
        // Counting the row as well as reading the message catches a save that warns and stores all
        // the same.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = 'EX'")),
                  QStringList{msg.isEmpty() ? QStringLiteral("1") : QStringLiteral("0")});
    }
}

}  // namespace
}  // namespace zx
