// NCM classifications with their per-state lines, and the CEST codes listed by an NCM.

#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Types NCM classifications and their per-state lines into the registration window, and checks the
// NCM and CEST lookups and the CEST registration. The lines are edited in a grid over a client
// dataset: linha types one through the grid's model and leaves it with Enter, so the posting rules
// run as they do for a user. After "Gravar", linhasGravadas reads what reached the table. janela()
// and modelo() reach the window through j_, so abreNcm has to run first. The lookups are filtered
// through globals that are set before they open, and SetUp supplies the states and the legislation
// that valid lines refer to.
class NcmTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // States may already be in the table, so each row is overwritten rather than inserted; the
        // tests rely on the names, such as "SAO PAULO" for SP.
        executa("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, ALIQUOTA_ICMS, CODIGO_ESTADO_IBGE) "
                "VALUES ('SP', 'SAO PAULO', 18, 35)");
        for (const char* e : {"('PR', 'PARANA', 19, 41)", "('SC', 'SANTA CATARINA', 17, 42)", "('RJ', 'RIO DE JANEIRO', 20, 33)",
                              "('MG', 'MINAS GERAIS', 18, 31)", "('RS', 'RIO GRANDE DO SUL', 17, 43)"}) {
            executa(std::string("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, ALIQUOTA_ICMS, "
                                "CODIGO_ESTADO_IBGE) VALUES ") + e);
        }
        // Legislation 3 is the one that valid lines name. Its text is what the grid must show
        // beside the code.
        executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO, INATIVO) "
                "VALUES (1, 3, 'REDUCAO DE BASE DO RICMS', 'Venda', '1')");
    }
    // An unchecked cast: it holds only while j_ is the classification window opened by abreNcm,
    // not a lookup or the CEST window.
    forms::JanelaCadastroItens* janela() { return static_cast<forms::JanelaCadastroItens*>(j_.get()); }
    ui::ModeloGrade& modelo() { return janela()->grade().modelo(); }
    // The new window is opened before the assignment destroys the previous one. A Driver from an
    // earlier call points at the destroyed window and must not be used any more.
    Driver abreNcm() {
        j_ = abre(QStringLiteral("frmcad_classificacao_fiscal_produto"));
        return Driver(j_.get());
    }
    // A line typed cell by cell.
    void linha(const char* estado, const char* aliquota, const char* legislacao) {
        // Entering the grid or an earlier refusal may have left a line being inserted. That line
        // is reused, since asking for another would first have to post it.
        if (janela()->itens().state() != db::ClientDataSet::State::Insert) {
            janela()->grade().novaLinha();
        }
        const int l = modelo().linhaAtual();
        for (const auto& [campo, texto] : {std::pair{"ESTADO", estado}, std::pair{"ALIQUOTA_ESTADO", aliquota},
                                            std::pair{"LEGISLACAO", legislacao}}) {
            // Columns are found by field name, so a rearranged grid does not break this. A failed
            // ASSERT returns from this helper only; the calling test goes on.
            ASSERT_TRUE(modelo().setData(modelo().index(l, modelo().colunaDoCampo(campo)), QString::fromLatin1(texto),
                                         Qt::EditRole));
        }
        // Enter past the last cells leaves the line, which posts it.
        janela()->tabela()->setCurrentIndex(modelo().index(l, modelo().colunaDoCampo("LEGISLACAO")));
        QTest::keyClick(janela()->tabela(), Qt::Key_Return);
        // A second Enter is sent only if the first neither left the line nor posted it. Sent
        // without this test, it could act on the new line that follows.
        if (modelo().linhaAtual() == l && janela()->itens().state() != db::ClientDataSet::State::Browse) {
            QTest::keyClick(janela()->tabela(), Qt::Key_Return);
        }
    }
    // Reads the whole table, not one classification, so lines left behind under another code would
    // show up as well.
    QStringList linhasGravadas() {
        return linhas(QStringLiteral("SELECT CADASTRO, SEQ, ESTADO, ALIQUOTA_ESTADO, LEGISLACAO FROM CAD_IT_CLASSIFICACAO_FISCAL "
                                     "ORDER BY CADASTRO, SEQ"));
    }
    std::unique_ptr<QDialog> j_;
};

TEST_F(NcmTest, TheGridNeedsADescriptionAndEachLineARateAboveZeroAndALegislation) {
    Driver d = abreNcm();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("8471.30.12"));
    // Going into the grid without a description is refused with one message, and the count below
    // shows that no line was begun.
    d.foca(QStringLiteral("dbclassificacao_fiscal"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Descrição da Classificação Fiscal do Produto"))) << m[0].toStdString();
    EXPECT_EQ(janela()->itens().recordCount(), 0);

    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("Computadores portáteis"));
    d.foca(QStringLiteral("dbclassificacao_fiscal"));
    struct Caso {
        const char* estado;
        const char* aliquota;
        const char* legislacao;
        const char* mensagem;  // null: the line stays
    };
    // The cases build on each other. 0.4 and 0.5 are refused and 0.6 stays, so the smallest rate
    // taken lies above 0.5. SP is accepted on its third try, so a refused line does not count as
    // already entered. Rates are typed with a point and with a comma. The last case is a duplicate
    // of the PR line accepted earlier, found although it is typed in lower case.
    const Caso casos[] = {
        {"sp", "0.4", "3", "Atenção: Aliquota Inválida. Verifique..."},
        {"sp", "0.5", "3", "Atenção: Aliquota Inválida. Verifique..."},
        {"sp", "0.6", "3", nullptr},
        {"pr", "1,5", "3", nullptr},
        {"sc", "12", "0", "Atenção: Legislação Inválida. Verifique..."},
        {"sc", "12", "99", "Atenção: Legislação Inválida. Verifique..."},
        {"pr", "12", "3", "Atenção: O Estado \"PR\" Já se Encontra Lançado nesta Classificação Fiscal."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado + std::string("/") + c.aliquota + "/" + c.legislacao);
        linha(c.estado, c.aliquota, c.legislacao);
        // A null message means that the line must post without a word.
        EXPECT_EQ(test::mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }
    // Column 4 of the first line shows the text looked up for legislation 3.
    EXPECT_EQ(modelo().data(modelo().index(0, 4), Qt::DisplayRole).toString(), QStringLiteral("REDUCAO DE BASE DO RICMS"));
    // The last line typed was refused, yet the save must go through without a message and without
    // storing it.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The description keeps its mixed case here, while the document model window stores its own in
    // upper case. The other three columns are the values a new classification gets without their
    // being touched.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, CLASSIFICACAO_IMPORTADA, TIPO_CLASSIFICACAO, INATIVO "
                                    "FROM CAD_CLASSIFICACAO_FISCAL")),
              QStringList{QStringLiteral("8471.30.12|Computadores portáteis|1|0|1")});
    const QStringList gravadas = linhasGravadas();
    ASSERT_EQ(gravadas.size(), 2);
    // Only the start and the end are compared, which leaves the sequence number between them free.
    EXPECT_TRUE(gravadas[0].startsWith(QStringLiteral("8471.30.12|"))) << gravadas[0].toStdString();
    EXPECT_TRUE(gravadas[0].endsWith(QStringLiteral("|SP|0.6|3"))) << gravadas[0].toStdString();
    EXPECT_TRUE(gravadas[1].endsWith(QStringLiteral("|PR|1.5|3"))) << gravadas[1].toStdString();
}

// Two separate locks. A classification marked as imported ('2') closes the national and import
// rates and the exception, while code 9999.99.99 closes "Inativo". Each case has one lock only, so
// the other controls prove that the locks do not spread.
TEST_F(NcmTest, ImportedAndReservedRowsKeepTheirFieldsAfterAlterar) {
    executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, CLASSIFICACAO_IMPORTADA, TIPO_CLASSIFICACAO) "
            "VALUES ('0101.21.00', 'CAVALOS', '1', '2', '0')");
    // This code may already be in the table, so it is matched by CADASTRO and overwritten.
    executa("UPDATE OR INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, CLASSIFICACAO_IMPORTADA, "
            "TIPO_CLASSIFICACAO) VALUES ('9999.99.99', 'RESERVADA', '2', '1', '0') MATCHING (CADASTRO)");
    struct Caso {
        const char* codigo;
        bool importados;  // national, import rates and exception editable
        bool inativo;
    };
    for (const Caso& c : {Caso{"0101.21.00", false, true}, Caso{"9999.99.99", true, false}}) {
        SCOPED_TRACE(c.codigo);
        Driver d = abreNcm();
        d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.codigo));
        d.foca(QStringLiteral("edtdescricao"));
        // The controls are looked at after "Alterar", when the row has been opened for change and
        // the locks count.
        d.clica(QStringLiteral("btnalterar"));
        for (const char* nome : {"edtaliquota_imposto_nacional", "edtaliquota_imposto_importacao", "edtexcessao_fiscal"}) {
            EXPECT_EQ(d.habilitado(QLatin1String(nome)), c.importados) << nome;
        }
        // The state and municipal rates stay open in both cases.
        EXPECT_TRUE(d.habilitado(QStringLiteral("edtaliquota_imposto_estadual")));
        EXPECT_TRUE(d.habilitado(QStringLiteral("edtaliquota_imposto_municipal")));
        EXPECT_EQ(d.habilitado(QStringLiteral("cbinativo")), c.inativo);
        // "Limpar" gives them back.
        d.clica(QStringLiteral("btnlimpar"));
        // Without this the lock of one classification would carry over to the next one typed in
        // the same window.
        EXPECT_TRUE(d.habilitado(QStringLiteral("edtaliquota_imposto_nacional")));
        EXPECT_TRUE(d.habilitado(QStringLiteral("cbinativo")));
    }
}

TEST_F(NcmTest, DeletingAClassificationTakesItsLinesSoALaterOneStartsWithout) {
    executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('2203.00.00', 'CERVEJAS', '1')");
    executa("INSERT INTO CAD_IT_CLASSIFICACAO_FISCAL (CADASTRO, SEQ, ESTADO, ALIQUOTA_ESTADO, LEGISLACAO) "
            "VALUES ('2203.00.00', 1, 'SP', 25, 3)");
    executa("INSERT INTO CAD_IT_CLASSIFICACAO_FISCAL (CADASTRO, SEQ, ESTADO, ALIQUOTA_ESTADO, LEGISLACAO) "
            "VALUES ('2203.00.00', 2, 'PR', 22, 3)");
    Driver d = abreNcm();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("2203.00.00"));
    d.foca(QStringLiteral("edtdescricao"));
    // Both lines must be loaded first; otherwise an empty grid at the end would prove nothing.
    ASSERT_EQ(modelo().rowCount(), 2);
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    // The confirmation is the only message; a refusal would be a second one.
    EXPECT_EQ(test::mensagens().size(), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_CLASSIFICACAO_FISCAL WHERE CADASTRO = '2203.00.00'")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhasGravadas(), QStringList());
    // The same code typed again is a new classification. Lines that had outlived the delete would
    // turn up under it.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("2203.00.00"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(modelo().rowCount(), 0);
}

// A stored classification with lines for SP and PR, opened for change with the focus in its grid.
class NcmGradeTest : public NcmTest {
protected:
    // The order matters: leaving the code field loads the row and its lines, "Alterar" opens them
    // for change, and only then does the focus go into the grid. Legislation 4 is a second valid
    // choice, so that a lookup can change a line from 3 to something else.
    void SetUp() override {
        NcmTest::SetUp();
        executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO, INATIVO) "
                "VALUES (1, 4, 'ISENCAO DO RICMS', 'Venda', '1')");
        executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('2203.00.00', 'CERVEJAS', '1')");
        executa("INSERT INTO CAD_IT_CLASSIFICACAO_FISCAL (CADASTRO, SEQ, ESTADO, ALIQUOTA_ESTADO, LEGISLACAO) "
                "VALUES ('2203.00.00', 1, 'SP', 25, 3)");
        executa("INSERT INTO CAD_IT_CLASSIFICACAO_FISCAL (CADASTRO, SEQ, ESTADO, ALIQUOTA_ESTADO, LEGISLACAO) "
                "VALUES ('2203.00.00', 2, 'PR', 22, 3)");
        d_ = std::make_unique<Driver>(abreNcm());
        d_->digita(QStringLiteral("edtcadastro"), QStringLiteral("2203.00.00"));
        d_->foca(QStringLiteral("edtdescricao"));
        d_->clica(QStringLiteral("btnalterar"));
        d_->foca(QStringLiteral("dbclassificacao_fiscal"));
        // Throws away whatever was said so far, so each test starts with an empty list.
        test::mensagens();
    }
    // Moves the current cell directly, without the keys whose effect the tests are checking.
    void celulaAtual(int linha, const char* campo) {
        janela()->tabela()->setCurrentIndex(modelo().index(linha, modelo().colunaDoCampo(campo)));
    }
    std::unique_ptr<Driver> d_;
};

// F4 in the state and in the legislation columns: the lookup gets the line's name or text and
// its choice fills the line.
TEST_F(NcmGradeTest, F4InTheStateAndLegislationColumnsFillsTheLineFromTheLookup) {
    // A lookup may answer with a code or with a text, so both answers are here and the unused one
    // stays 0 or null. The last four fields name the code and description columns to read
    // afterwards and their expected values.
    struct Caso {
        const char* coluna;
        const char* consulta;
        int codigo;            // the lookup's answer by code
        const char* texto;     // or by text
        const char* semeado;   // what the lookup was handed
        const char* campo;
        const char* valor;
        const char* nome_campo;
        const char* nome;
    };
    // The state lookup answers by text, and "rj" must arrive as "RJ"; the legislation lookup
    // answers with code 4. Both cases work on the first line: the first turns SP into RJ but
    // leaves its legislation 3, which is why the second is handed the text of 3.
    const Caso casos[] = {
        {"ESTADO", "frmcons_aliquota_icms_estado", 0, "rj", "SAO PAULO", "ESTADO", "RJ", "NOME_ESTADO", "RIO DE JANEIRO"},
        {"LEGISLACAO", "frmcons_legislacao", 4, nullptr, "REDUCAO DE BASE DO RICMS", "LEGISLACAO", "4",
         "DESCRICAO_LEGISLACAO_STRING", "ISENCAO DO RICMS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        // Stands in for the real lookup during this turn of the loop and records what it was
        // given.
        test::TelaSubstituta consulta(QString::fromLatin1(c.consulta), c.codigo,
                                      c.texto ? QString::fromLatin1(c.texto) : QString());
        d_->foca(QStringLiteral("dbclassificacao_fiscal"));
        // The dataset is put on its first record as well as the grid's cell, because the values
        // checked below are read from the current record.
        janela()->itens().first();
        celulaAtual(0, c.coluna);
        d_->tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        // The lookup gets the description of the line, "SAO PAULO" and not "SP", and a code of 0.
        EXPECT_EQ(consulta.texto_recebido, QString::fromLatin1(c.semeado));
        EXPECT_EQ(consulta.codigo_recebido, 0);
        EXPECT_EQ(janela()->itens().fieldByName(c.campo).asString(), QString::fromLatin1(c.valor));
        EXPECT_EQ(janela()->itens().fieldByName(c.nome_campo).asString(), QString::fromLatin1(c.nome));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    // Only while the classification is being changed.
    d_->clica(QStringLiteral("btnlimpar"));
    // The same classification again, this time without "Alterar", so it is only shown.
    d_->digita(QStringLiteral("edtcadastro"), QStringLiteral("2203.00.00"));
    d_->foca(QStringLiteral("edtdescricao"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("shown only: ") + c.coluna);
        test::TelaSubstituta consulta(QString::fromLatin1(c.consulta), c.codigo);
        d_->foca(QStringLiteral("dbclassificacao_fiscal"));
        // If the focus were elsewhere, F4 would not reach the grid and the zero openings below
        // would prove nothing.
        ASSERT_EQ(d_->focado(), QStringLiteral("dbclassificacao_fiscal"));
        celulaAtual(0, c.coluna);
        d_->tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 0);
    }
}

// Del asks before a stored line goes and leaves a new line to type; Ctrl+Del takes nothing;
// Left on the rate goes back to the state; Enter on the rate of the empty last line leaves the
// grid for "Inativo".
TEST_F(NcmGradeTest, DelAsksCtrlDelTakesNothingLeftGoesToTheStateAndEnterLeavesForInativo) {
    // The second line, PR, is the one to be deleted; SP must be the line left at the end.
    celulaAtual(1, "ESTADO");
    d_->tecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(janela()->itens().recordCount(), 2);

    // One yes for the one question that the plain Del must ask.
    test::messages().answers = {true};
    d_->tecla(Qt::Key_Delete);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Confirmação: Desejas Realmente Excluir o Estado da Classificação Fiscal ?")});
    // The deleted line gives way to a line being inserted, with the focus still in the grid.
    EXPECT_EQ(janela()->itens().state(), db::ClientDataSet::State::Insert);
    EXPECT_EQ(d_->focado(), QStringLiteral("dbclassificacao_fiscal"));

    const int nova = modelo().linhaAtual();
    celulaAtual(nova, "ALIQUOTA_ESTADO");
    d_->tecla(Qt::Key_Left);
    // Left must change only the column and not fall back to the line above.
    EXPECT_EQ(janela()->tabela()->currentIndex().column(), modelo().colunaDoCampo("ESTADO"));
    EXPECT_EQ(janela()->tabela()->currentIndex().row(), nova);

    // Left has moved the cell to the state, so it is put back on the rate for the next key.
    celulaAtual(nova, "ALIQUOTA_ESTADO");
    d_->tecla(Qt::Key_Return);
    EXPECT_EQ(d_->focado(), QStringLiteral("cbinativo"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The empty line left open must be neither complained about nor stored: only SP remains.
    d_->clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    const QStringList gravadas = linhasGravadas();
    ASSERT_EQ(gravadas.size(), 1);
    EXPECT_TRUE(gravadas[0].endsWith(QStringLiteral("|SP|25|3"))) << gravadas[0].toStdString();
}

// A stored rate with more decimals than the grid shows stays as stored when its cell is left as
// it was; a rate typed is taken as typed; a text that is no number is said, and the line keeps
// its rate instead of being dropped as one without a rate.
TEST_F(NcmTest, ARateCellLeftAsItWasKeepsTheStoredRate) {
    executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('2203.00.00', 'CERVEJAS', '1')");
    // One line for each behaviour: SP has the four decimals that must survive, PR gets a new rate,
    // and SC gets a text that is no number.
    for (const char* l : {"1, 'SP', 25.1234, 3", "2, 'PR', 22, 3", "3, 'SC', 17.5, 3"}) {
        executa(std::string("INSERT INTO CAD_IT_CLASSIFICACAO_FISCAL (CADASTRO, SEQ, ESTADO, ALIQUOTA_ESTADO, LEGISLACAO) "
                            "VALUES ('2203.00.00', ") +
                l + ")");
    }
    Driver d = abreNcm();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("2203.00.00"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.foca(QStringLiteral("dbclassificacao_fiscal"));
    // Drops earlier messages, so that each step below sees only its own.
    test::mensagens();
    const struct {
        int linha;
        const char* digitado;  // none: the editor's own text given back
        QStringList avisos;
    } passos[] = {
        {0, nullptr, {}},
        {1, "7,125", {}},
        {2, "doze", {QStringLiteral("Atenção: 'doze' não é um Valor Válido.")}},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.linha);
        // Makes the line current before its cell is written, since the post below acts on the
        // current record.
        modelo().vaiPara(p.linha);
        const QModelIndex celula = modelo().index(p.linha, modelo().colunaDoCampo("ALIQUOTA_ESTADO"));
        // With nothing typed, the cell is given its own edit text back, as when an editor is
        // opened and closed unchanged. Taking that text as a new rate would replace 25.1234 with
        // whatever the editor shows.
        modelo().setData(celula, p.digitado ? QVariant(QString::fromLatin1(p.digitado)) : modelo().data(celula, Qt::EditRole),
                         Qt::EditRole);
        janela()->itens().post();
        // "doze" is reported once, when it is refused. The post itself adds no complaint, because
        // the line still has its rate of 17.5.
        EXPECT_EQ(test::mensagens(), p.avisos);
    }
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // SP keeps all its decimals, 7,125 is stored as 7.125, and SC is still there.
    EXPECT_EQ(linhas(QStringLiteral("SELECT ESTADO, ALIQUOTA_ESTADO FROM CAD_IT_CLASSIFICACAO_FISCAL ORDER BY SEQ")),
              (QStringList{QStringLiteral("SP|25.1234"), QStringLiteral("PR|7.125"), QStringLiteral("SC|17.5")}));
}

TEST_F(NcmTest, TheLookupSearchesContainedTextAndFiltersGoodsOrServices) {
    // Twenty-five goods, enough for a search to pass the limit of 19 below which the lookup shows
    // all rows. With the one service there are 26 in total.
    for (int i = 1; i <= 25; ++i) {
        executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, TIPO_CLASSIFICACAO) VALUES ('" +
                std::to_string(1000 + i) + ".00.00', 'MERCADORIA " + std::to_string(100 + i) + "', '1', '0')");
    }
    executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, TIPO_CLASSIFICACAO) "
            "VALUES ('01.07', 'SERVICO DE PROGRAMACAO', '1', '1')");
    // The seed is the text to search for; the type is "0" for goods, "1" for services or blank for
    // both.
    struct Caso {
        const char* semente;
        const char* tipo;
        int linhas;
        const char* primeira;
    };
    const Caso casos[] = {
        {"CADORIA", "", 25, "1001.00.00|MERCADORIA 101"},       // contained, not leading
        {"Cadoria", "", 26, "01.07|SERVICO DE PROGRAMACAO"},    // mixed case finds nothing: all rows
        {"PROGRAMA", "", 26, "01.07|SERVICO DE PROGRAMACAO"},   // fewer than 19: all rows
        {"", "1", 1, "01.07|SERVICO DE PROGRAMACAO"},
        {"", "0", 25, "1001.00.00|MERCADORIA 101"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.semente + std::string("/") + c.tipo);
        // Both globals are read by the lookup as it opens, so they are set before abre.
        texto_retorno = QString::fromLatin1(c.semente);
        tipo_classificacao_consulta = QString::fromLatin1(c.tipo);
        auto j = abre(QStringLiteral("frmcons_classificacao_fiscal_produto"));
        Driver dj(j.get());
        const QStringList l = test::linhasGrade(j.get());
        EXPECT_EQ(l.size(), c.linhas);
        QStringList ordenadas = l;
        // Sorted as text here, so that the check does not depend on the lookup's own order:
        // "01.07" comes before "1001.00.00" whenever the service is listed. value(0) gives an
        // empty string for an empty list instead of failing hard.
        ordenadas.sort();
        EXPECT_EQ(ordenadas.value(0), QString::fromLatin1(c.primeira));
    }
    // The type filter is a global and would go on limiting lookups opened later.
    tipo_classificacao_consulta.clear();
}

// Codes and descriptions in opposite orders: the first page must hold the first descriptions,
// not the first codes sorted on screen.
TEST_F(NcmTest, TheLookupsFirstPageHoldsTheFirstDescriptionsFound) {
    // Row i has code 2000 + i and description 200 - i, so the last code, 2040, has the first
    // description, 160. A page of 30 taken by code would hold 2001 to 2030, and sorting it on
    // screen would put 170 first. All numbers have three digits, so text order equals number
    // order.
    for (int i = 1; i <= 40; ++i) {
        executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, TIPO_CLASSIFICACAO) VALUES ('" +
                std::to_string(2000 + i) + ".00.00', 'MERCADORIA " + std::to_string(200 - i) + "', '1', '0')");
    }
    texto_retorno = QStringLiteral("MERCADORIA");
    tipo_classificacao_consulta.clear();
    auto j = abre(QStringLiteral("frmcons_classificacao_fiscal_produto"));
    Driver dj(j.get());
    const QStringList l = test::linhasGrade(j.get());
    // An empty list is reported as such, before the single rows are compared.
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.value(0), QStringLiteral("2040.00.00|MERCADORIA 160"));
    EXPECT_EQ(l.value(1), QStringLiteral("2039.00.00|MERCADORIA 161"));
}

// The CEST the classification names comes with its description (the first 100 characters too);
// neither is written back.
TEST_F(NcmTest, AClassificationIsReadWithItsCestsDescription) {
    // The text has 126 characters, more than the 100 of the short field. Three accented letters
    // come before the cut, so counting UTF-8 bytes instead of characters would cut it three
    // characters too early.
    const QString longa = QStringLiteral("SORVETES DE QUALQUER ESPÉCIE, INCLUSIVE SORVETES DE MASSA E PICOLÉS, ") +
                          QStringLiteral("EM EMBALAGENS DE ATÉ 2 LITROS OU DE QUALQUER OUTRO VOLUME");
    {
        // The CEST table's update script (run by isql) fills this binary blob with UTF-8 bytes.
        db::Statement st(banco(), "INSERT INTO CAD_CEST (CADASTRO, DESCRICAO, INATIVO) VALUES ('23.001.00', ?, '1')");
        // The text is bound as bytes: toStdString gives UTF-8, and the blob stores it without
        // converting.
        st.param(0) = db::Value::blob(longa.toStdString());
        st.execute();
    }
    executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, CEST) "
            "VALUES ('2105.00.10', 'SORVETES', '1', '23.001.00')");
    Driver d = abreNcm();
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("2105.00.10"));
    d.foca(QStringLiteral("edtdescricao"));
    // The dataset is read directly, since the check is on its fields and not on the controls.
    auto& ds = janela()->dataSet();
    EXPECT_EQ(ds.fieldByName("DESCRICAO_CEST").asString(), longa);
    EXPECT_EQ(ds.fieldByName("DESCRICAO_CEST_STRING").asString(), longa.left(100));
    d.clica(QStringLiteral("btnalterar"));
    // Changing only the description forces a real update. It has to leave out the two CEST
    // description fields, which belong to another table, and keep the CEST code.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("SORVETES E PICOLES"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, CEST FROM CAD_CLASSIFICACAO_FISCAL WHERE CADASTRO = '2105.00.10'")),
              QStringList{QStringLiteral("SORVETES E PICOLES|23.001.00")});
}

TEST_F(NcmTest, TheCestLookupListsTheNcmsCodesByItsPrefixes) {
    struct Cest {
        const char* codigo;
        const char* inativo;  // null: no value
        const char* ncm;      // its CAD_IT_CEST line
    };
    // For 8471.30.12 the first four match, because "8471.30.12", "8471", "84" and "8471.3" are all
    // beginnings of it; "8471.31" and "8472" are not. The last two would match by prefix but are
    // inactive or have no mark, so they are held back until F12.
    const Cest cests[] = {
        {"01.001.00", "1", "8471.30.12"}, {"01.002.00", "1", "8471"}, {"01.003.00", "1", "84"},
        {"01.004.00", "1", "8471.3"},     {"01.005.00", "1", "8471.31"}, {"01.006.00", "1", "8472"},
        {"01.007.00", "2", "8471"},       {"01.008.00", nullptr, "84"},
    };
    int seq = 0;
    for (const Cest& c : cests) {
        // The mark is written as a quoted value or as the bare word NULL, because a quoted 'NULL'
        // would be a text.
        executa(std::string("INSERT INTO CAD_CEST (CADASTRO, DESCRICAO, INATIVO) VALUES ('") + c.codigo + "', 'CEST " +
                c.codigo + "', " + (c.inativo ? std::string("'") + c.inativo + "'" : std::string("NULL")) + ")");
        executa(std::string("INSERT INTO CAD_IT_CEST (CADASTRO, SEQ, CLASSIFICACAO_FISCAL) VALUES ('") + c.codigo +
                "', " + std::to_string(++seq) + ", '" + c.ncm + "')");
    }
    const auto codigos = [](QWidget* j) {
        QStringList l;
        for (const QString& linha : test::linhasGrade(j)) {
            l << linha.section(QLatin1Char('|'), 0, 0);
        }
        // Sorted, so the comparison is about which codes are listed and not about the lookup's
        // order.
        l.sort();
        return l;
    };
    // An NCM that would close the statement if it were written into it.
    for (const char* filtro : {"8471.30.12", "x') OR ('1' = '1"}) {
        SCOPED_TRACE(filtro);
        // The lookup takes its NCM from this global as it opens.
        filtro_relatorio = QString::fromLatin1(filtro);
        auto j = abre(QStringLiteral("frmcons_cest"));
        Driver d(j.get());
        const bool ncm = QByteArray(filtro) == "8471.30.12";
        // The second filter is taken as a plain value: no code is a beginning of it, so the list
        // is empty, not full.
        EXPECT_EQ(codigos(j.get()),
                  ncm ? (QStringList{QStringLiteral("01.001.00"), QStringLiteral("01.002.00"), QStringLiteral("01.003.00"),
                                     QStringLiteral("01.004.00")})
                      : QStringList());
        // F12 adds the inactive ones and those without a mark, within the same NCM.
        d.foca(QStringLiteral("dbconsulta"));
        d.tecla(Qt::Key_F12);
        EXPECT_EQ(codigos(j.get()),
                  ncm ? (QStringList{QStringLiteral("01.001.00"), QStringLiteral("01.002.00"), QStringLiteral("01.003.00"),
                                     QStringLiteral("01.004.00"), QStringLiteral("01.007.00"), QStringLiteral("01.008.00")})
                      : QStringList());
        // No message means that the odd quotes in the second filter did not surface as a database
        // error either.
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    // With no NCM given, all active codes are listed whatever their lines say: the six marked "1",
    // without the inactive one and the one without a mark.
    filtro_relatorio.clear();
    auto todos = abre(QStringLiteral("frmcons_cest"));
    Driver dt(todos.get());
    EXPECT_EQ(codigos(todos.get()).size(), 6);
}

TEST_F(NcmTest, ACestDescriptionIsStoredInUpperCaseWithItsAccents) {
    auto j = abre(QStringLiteral("frmcad_cest"));
    Driver d(j.get());
    // An empty registration is refused with one message; reading it clears the list for the save
    // below.
    d.clica(QStringLiteral("btngravar"));
    ASSERT_EQ(test::mensagens().size(), 1);
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("28.038.00"));
    d.digita(QStringLiteral("medescricao"), QStringLiteral("Sorvetes à base de leite"));
    // Leaves the description before saving, so that its exit handling has run.
    d.foca(QStringLiteral("cbinativo"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // "à" must become "À" and not lose its accent. The code is stored with the points it was typed
    // with, and the new row is active.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_CEST")),
              QStringList{QStringLiteral("28.038.00|SORVETES À BASE DE LEITE|1")});
}

}  // namespace
}  // namespace zx
