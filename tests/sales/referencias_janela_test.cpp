// The referenced-document grid of the sales invoice window worked through its keys: the column
// each model is typed from, Enter leaving from an empty last row, a paper invoice's row ending
// at its state, Delete's question by model, F3 and F4 on the state; and the purpose box, whose
// leaving shows the item grid's tax columns the purpose calls for.
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/modelo_grade.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace zx::test {
namespace referencias_janela {

using Aba = Tfrmmov_nota_fiscal_venda::Aba;
using Estado = db::ClientDataSet::State;
using Colunas = std::vector<std::pair<const char*, QString>>;

// An access key of 44 digits of another issuer.
const QString kChave = QStringLiteral("35240199888777000166550030000000771000000010");

class ReferenciasJanelaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        numero_documento = 0;
        empresa("UTILIZA_NFE = '2', VENDEDOR_PADRAO_NFE = NULL");
        for (const char* s : {
                 "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('57', 'CT-E', '1')",
                 "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('04', 'PRODUTOR', '1')",
                 "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('2D', 'CUPOM', '1')",
                 "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'NOTA FISCAL', '1')",
                 "UPDATE CAD_ALIQUOTA_ICMS_ESTADO SET NOME_ESTADO = 'BAHIA', CODIGO_ESTADO_IBGE = 29 WHERE ESTADO = 'BA'",
             }) {
            executa(s);
        }
        clienteCompleto();
        j = notaNova();
        d = std::make_unique<Driver>(j.get());
        mensagens();
    }
    void TearDown() override {
        d.reset();
        j.reset();
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }

    // The model typed in its edit; entering the grid leaves the edit, whose exit takes it.
    void modelo(const char* m) {
        j->selecionaAba(Aba::Referenciada);
        d->digita(QStringLiteral("edtmodelo_nota_referenciada"), QString::fromLatin1(m));
    }
    void entra() { d->foca(QStringLiteral("dbnota_fiscal_referenciada")); }
    QTableView* grade() { return j->tabela(Tfrmmov_nota_fiscal_venda::GradeReferenciada); }
    db::ClientDataSet& r() { return j->nota().cdsit_nota_venda_referenciada; }
    int coluna() { return grade()->currentIndex().column(); }
    QString t(const char* c) { return r().fieldByName(c).asString(); }
    void vaiPara(int linha, int col) { grade()->setCurrentIndex(grade()->model()->index(linha, col)); }
    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // After a modal window the focus may be nowhere: the key goes to the grid.
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : grade(), static_cast<Qt::Key>(k), m);
    }
    // The row being typed filled through its fields' own entries (not what is tested here).
    void preenche(const Colunas& colunas) {
        if (r().state() == Estado::Browse) {
            r().append();
        }
        for (const auto& [c, v] : colunas) {
            r().fieldByName(c).setText(v);
        }
    }
    bool colunaVisivel(const char* campo) {
        auto* m = qobject_cast<ui::ModeloGrade*>(j->tabela(Tfrmmov_nota_fiscal_venda::GradeProdutos)->model());
        const int c = m->colunaDoCampo(campo);
        return c >= 0 && !j->tabela(Tfrmmov_nota_fiscal_venda::GradeProdutos)->isColumnHidden(c);
    }

    std::unique_ptr<Tfrmmov_nota_fiscal_venda> j;
    std::unique_ptr<Driver> d;
};

const Colunas kNotaPapel = {{"SERIE_NOTA_FISCAL", QStringLiteral("1")},
                            {"NUMERO_NOTA_FISCAL", QStringLiteral("10")},
                            {"EMISSAO", QStringLiteral("10/03/2024")},
                            {"CNPJ_CPF", QStringLiteral("52998224725")},
                            {"ESTADO", QStringLiteral("ba")}};

TEST_F(ReferenciasJanelaTest, EachModelIsTypedFromItsColumnAndEnterOnAnEmptyLastRowLeavesTheGrid) {
    const struct {
        const char* modelo;
        int primeira;
        int enters;  // Enter presses from the first column until the grid is left
    } casos[] = {{"55", 0, 1}, {"01", 1, 2}, {"2D", 8, 2}, {"57", 0, 1}, {"04", 1, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        modelo(c.modelo);
        entra();
        ASSERT_EQ(r().state(), Estado::Insert);
        EXPECT_EQ(coluna(), c.primeira);
        for (int i = 0; i < c.enters; ++i) {
            ASSERT_EQ(d->focado(), QStringLiteral("dbnota_fiscal_referenciada")) << i;
            tecla(Qt::Key_Return);
        }
        EXPECT_EQ(d->focado(), QStringLiteral("edtnatureza_operacao_02"));
        EXPECT_EQ(j->abas()->currentWidget(), j->pagina(Aba::InformacoesAdicionais));
        // The untouched row did not outlive leaving the grid.
        EXPECT_EQ(r().recordCount(), 0);
        EXPECT_NE(r().state(), Estado::Insert);
    }
    // Enter on a key posts the row and opens the next one.
    modelo("55");
    entra();
    preenche({{"IDENTIFICACAO_ARQUIVO_XML", kChave}});
    tecla(Qt::Key_Return);
    EXPECT_EQ(r().recordCount(), 1);
    EXPECT_EQ(r().state(), Estado::Insert);
    EXPECT_EQ(grade()->currentIndex().row(), 1);
    EXPECT_EQ(coluna(), 0);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(ReferenciasJanelaTest, APaperInvoicesRowEndsAtItsStateAndTabGoesOnToTheNextRowsSeries) {
    for (const char* m : {"01", "04"}) {
        SCOPED_TRACE(m);
        modelo(m);
        entra();
        preenche(kNotaPapel);
        const int linha = grade()->currentIndex().row();
        vaiPara(linha, 6);
        tecla(Qt::Key_Tab);
        EXPECT_EQ(grade()->currentIndex().row(), linha + 1);
        EXPECT_EQ(coluna(), 1);
        EXPECT_EQ(r().state(), Estado::Insert);
        EXPECT_EQ(d->focado(), QStringLiteral("dbnota_fiscal_referenciada"));
    }
    EXPECT_EQ(mensagens(), QStringList());
    // Both rows were posted whole, their state with its name.
    r().cancel();
    ASSERT_EQ(r().recordCount(), 2);
    r().first();
    EXPECT_EQ(t("NUMERO_NOTA_FISCAL") + QLatin1Char('|') + t("ESTADO") + QLatin1Char('|') + t("NOME_ESTADO"),
              QStringLiteral("10|BA|BAHIA"));
}

TEST_F(ReferenciasJanelaTest, DeleteAsksByTheModelAndOnlySimTakesTheRow) {
    const QString cte = QStringLiteral("35240199888777000166570070000043211000000010");
    const struct {
        const char* modelo;
        Colunas colunas;
        int coluna;
        QString pergunta;
    } casos[] = {
        {"55", {{"IDENTIFICACAO_ARQUIVO_XML", kChave}}, 0,
         QStringLiteral("Desejas Realmente Excluir a Chave da NFe Referenciada Nº ") + kChave + QStringLiteral(" ?")},
        {"57", {{"IDENTIFICACAO_ARQUIVO_XML", cte}}, 0,
         QStringLiteral("Desejas Realmente Excluir a Chave do CTe Referenciado Nº ") + cte + QStringLiteral(" ?")},
        {"2D", {{"NUMERO_CUPOM_FISCAL", QStringLiteral("1234")}, {"NUMERO_CONTADOR_CUPOM_FISCAL", QStringLiteral("88")}}, 8,
         QStringLiteral("Desejas Realmente Excluir o Cupom Fiscal Referenciado Nº 1234 ?")},
        {"01", kNotaPapel, 2, QStringLiteral("Desejas Realmente Excluir a Nota Fiscal Referenciada Nº 10 ?")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        modelo(c.modelo);
        entra();
        preenche(c.colunas);
        r().post();
        ASSERT_EQ(r().recordCount(), 1);
        mensagens();
        for (const bool sim : {false, true}) {
            SCOPED_TRACE(sim);
            vaiPara(0, c.coluna);
            ASSERT_NE(r().state(), Estado::Insert);
            messages().answers = {sim};
            tecla(Qt::Key_Delete);
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: ") + c.pergunta});
            // Either way a new row is open and the grid keeps the focus.
            EXPECT_EQ(r().state(), Estado::Insert);
            EXPECT_EQ(d->focado(), QStringLiteral("dbnota_fiscal_referenciada"));
            r().cancel();
            EXPECT_EQ(r().recordCount(), sim ? 0 : 1);
        }
    }
}

TEST_F(ReferenciasJanelaTest, F3OpensTheStatesRegistrationAndF4ItsLookupWhoseStateFillsTheRow) {
    modelo("01");
    entra();
    vaiPara(grade()->currentIndex().row(), 6);
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_aliquota_icms_estado"));
        comJanelas([&] { tecla(Qt::Key_F3); });
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    const struct {
        const char* resposta;
        const char* semente;  // the state's name handed to the lookup
        const char* linha;    // ESTADO|NOME_ESTADO|CODIGO_ESTADO_IBGE afterwards
    } casos[] = {{"ba", "", "BA|BAHIA|29"}, {"BAH", "BAHIA", "BA|BAHIA|29"}, {"XX", "BAHIA", "||"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        TelaSubstituta consulta(QStringLiteral("frmcons_aliquota_icms_estado"), 0, QString::fromLatin1(c.resposta));
        comJanelas([&] { tecla(Qt::Key_F4); });
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QString::fromLatin1(c.semente));
        EXPECT_EQ(t("ESTADO") + QLatin1Char('|') + t("NOME_ESTADO") + QLatin1Char('|') + t("CODIGO_ESTADO_IBGE"),
                  QString::fromLatin1(c.linha));
    }
    // Elsewhere F4 opens nothing.
    TelaSubstituta consulta(QStringLiteral("frmcons_aliquota_icms_estado"), 0, QStringLiteral("BA"));
    vaiPara(grade()->currentIndex().row(), 4);
    comJanelas([&] { tecla(Qt::Key_F4); });
    EXPECT_EQ(consulta.aberturas, 0);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(ReferenciasJanelaTest, LeavingThePurposeBoxShowsTheTaxColumnsThePurposeCallsFor) {
    const char* const impostos[] = {"BASE_ICMS", "VALOR_ICMS", "BASE_IPI", "VALOR_IPI", "BASE_SUBST_TRIBUTARIA",
                                    "VALOR_SUBST_TRIBUTARIA", "CLASSIFICACAO_FISCAL"};
    const auto visiveis = [&] {
        QStringList l;
        for (const char* c : impostos) {
            if (colunaVisivel(c)) {
                l << QString::fromLatin1(c);
            }
        }
        return l;
    };
    ASSERT_EQ(visiveis(), QStringList());
    const QString finalidade = QStringLiteral("cbfinalidade_emissao_nfe");
    const struct {
        int tecla;
        const char* escolhida;
        bool mostradas;
    } casos[] = {{Qt::Key_Down, "Complementar", true}, {Qt::Key_Up, "Normal", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolhida);
        d->foca(finalidade);
        tecla(c.tecla);
        ASSERT_EQ(j->nota().cdsnota_fiscal_venda.fieldByName("FINALIDADE_EMISSAO_NFE").asString(),
                  QString::fromLatin1(c.escolhida));
        // Chosen but not left: the columns stand as they were.
        EXPECT_EQ(visiveis().isEmpty(), c.mostradas);
        tecla(Qt::Key_Tab);
        ASSERT_NE(d->focado(), finalidade);
        QStringList todas;
        for (const char* i : impostos) {
            todas << QString::fromLatin1(i);
        }
        EXPECT_EQ(visiveis(), c.mostradas ? todas : QStringList());
    }
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace referencias_janela
}  // namespace zx::test
