// The importer family worked through its windows: the kind-of-import dialog, and a member whose
// rows the test writes (the family's marks, F7, NCM rows, limits, lists and hand-over).
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/importacao_nota.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace zx::test {
namespace importacao_nota {

// Drives the shared import window through a subclass whose rows come from the test, so the
// behaviour checked is that of the base class. A test sets company columns in the database, opens
// a window with abre, hands rows to carrega, then clicks or presses keys. It checks the marks in
// the temporary table, the recorded messages and the globals that carry the import's result. Those
// globals outlive a window, which is why SetUp and TearDown reset several of them. abre must come
// before the helpers that use the window or its driver, and a call to mensagens empties the
// record, so a bare call discards messages a later check should not see.
struct Linha {
    int numero;
    int produto;
    QString ncm;
    QString tipo = QStringLiteral("Produto");
};

// A member whose rows come from the test: everything else is the family's.
class ImportacaoTeste : public JanelaImportacaoNota {
public:
    // declaracao is static, so it can run here before the base part of the object exists.
    ImportacaoTeste() : JanelaImportacaoNota(declaracao()) {}

    // The object name in d.grade is the one the fixture later uses to find the grid. The prefix is
    // copied as it stands, trailing spaces included: with documents 12 and 15 the reference text
    // becomes "REF.TESTE N  12, 15".
    static Declaracao declaracao() {
        Declaracao d;
        d.tela = QStringLiteral("frmmov_nota_fiscal_venda_importacao_teste");
        d.titulo = QStringLiteral("Importação de Teste");
        d.grade = QStringLiteral("dbteste");
        // One column is declared here, and it sits at index 1 in the grid: index 0 is the product
        // column, whose title the base class picks from the company's settings.
        d.colunas_grade = {{"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")}};
        d.prefixo_referencia = QStringLiteral("REF.TESTE N  ");
        return d;
    }

    // Repeats the steps of a load: inicia_carga, one appended, marked and posted row per entry,
    // then finaliza_carga. A second call on the same window replaces the earlier rows, as the
    // hand-over test relies on.
    void carrega(const std::vector<Linha>& linhas) {
        inicia_carga();
        for (const auto& l : linhas) {
            tbtemp().append();
            tbtemp().fieldByName("NUMERO").setValue(l.numero);
            tbtemp().fieldByName("SEQ").setValue(tbtemp().recordCount() + 1);
            tbtemp().fieldByName("PRODUTO").setValue(l.produto);
            // The description is built from the product number, so the refusal message for product
            // 4 can be predicted as "PRODUTO 4".
            tbtemp().fieldByName("DESCRICAO_PRODUTO").setAsString(QStringLiteral("PRODUTO %1").arg(l.produto));
            tbtemp().fieldByName("CLASSIFICACAO_FISCAL").setAsString(l.ncm);
            tbtemp().fieldByName("TIPO_PRODUTO").setAsString(l.tipo);
            // The first mark depends on the NCM when NF-e is in use, so this must follow the field
            // assignments, and it must precede post because it still writes to the row being
            // added.
            marca_inicial();
            tbtemp().post();
        }
        // Comes after the last post, so that it sees the complete set of rows.
        finaliza_carga();
    }
};

// Owns one window and one driver at a time. Tests that need a fresh window call abre again instead
// of clearing the old one.
class ImportacaoNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        registra_telas_importacao_nota();
        cliente_selecionado = 1;
        // The item limits add these counts to the marked rows, so a value left over from another
        // test would change which imports are refused.
        quantidade_itens_produto_nota = 0;
        quantidade_itens_servico_nota = 0;
        texto_retorno.clear();
        // The result table is a global too. Dropping it here means a non-null pointer after an
        // import really comes from that import.
        cds_importacao.reset();
        // The progress window closes at once (it would keep the focus from the importer).
        pausa_final_barra_progresso = 0;
        // Gives customer 1 a trade name, which the opening test expects to read back in the
        // window's header.
        executa("UPDATE CAD_PESSOA SET FANTASIA = 'LOJA SP' WHERE CADASTRO = 1");
    }
    // The driver goes before the window because it was built on a raw pointer to it. The global
    // pause is put back to 1000 for tests outside this fixture, and the base teardown runs last,
    // once the window no longer exists.
    void TearDown() override {
        d.reset();
        j.reset();
        cds_importacao.reset();
        pausa_final_barra_progresso = 1000;
        NotaVendaTest::TearDown();
    }
    // Drops the old driver first, since assigning j destroys the window it points to. The window
    // is shown and made active because the tests send it real key presses and check its focus.
    Driver& abre() {
        d.reset();
        j = std::make_unique<ImportacaoTeste>();
        d = std::make_unique<Driver>(j.get());
        j->show();
        QApplication::setActiveWindow(j.get());
        return *d;
    }
    // Walks the temporary table itself, not the grid, so it also sees marks the grid shows as an
    // icon. An entry of "2" is a marked row and an empty string an unmarked one. The record number
    // is put back afterwards because F3 and the cursor checks depend on the current row.
    QStringList marcas() {
        QStringList r;
        auto& t = j->tbtemp();
        const int atual = t.recNo();
        for (t.first(); !t.eof(); t.next()) {
            r << t.fieldByName("REGISTRO_SELECIONADO").asString();
        }
        t.setRecNo(atual);
        return r;
    }
    // Pending events are processed and the importer is activated again, since the load shows a
    // progress window that may have taken the focus.
    void carrega(const std::vector<Linha>& linhas) {
        j->carrega(linhas);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(j.get());
    }
    QTableView* grade() { return d->controle<QTableView>(QStringLiteral("dbteste")); }
    // A real click on the row's description cell.
    void clica(int linha) {
        // linha counts from 0, while setRecNo counts from 1: clica(1) hits the row that
        // setRecNo(2) selects.
        auto* g = grade();
        const QRect r = g->visualRect(g->model()->index(linha, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    void importa() { d->clica(QStringLiteral("btnselecionar")); }

    std::unique_ptr<ImportacaoTeste> j;
    // Declared after j so that it is destroyed first, even if a test ends without reaching the
    // resets.
    std::unique_ptr<Driver> d;
};

TEST_F(ImportacaoNotaTest, TipoDeImportacaoDevolveAPalavraEscolhidaOuNada) {
    struct Caso {
        const char* botao;
        const char* palavra;
    };
    // Pairs the radio button's object name with the exact word expected in texto_retorno. The
    // words carry no accents, unlike the labels a user would expect.
    static const Caso casos[] = {{"rbpedido_venda", "Pedido Venda"},
                                 {"rbordem_servico", "Ordem Servico"},
                                 {"rbcupom_fiscal", "Cupom Fiscal"},
                                 {"rbnota_compra", "Nota Compra"}};
    // With '1' the fifth option, the return from industrialization, must not exist in the dialog.
    // The second half of the test sets '2' and expects to find it.
    empresa("USA_CONTROLE_NFE_REMESSA_IND = '1'");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        // A leftover value, so that the emptiness check inside the dialog proves that opening it
        // clears the global.
        texto_retorno = QStringLiteral("lixo");
        // Starts at the value the test rejects: if the callback never ran, the check after the
        // loop would fail.
        bool quinto = true;
        // The callback works the dialog that abreTela opens. The returned list names the windows
        // opened, so a single entry also proves that no other window followed.
        const QStringList abertas = comJanelas([] { abreTela(QStringLiteral("frmmov_nota_fiscal_venda_importacao"), nullptr); },
                                               {[&](Driver& t) {
                                                   EXPECT_EQ(t.janela()->windowTitle(), QStringLiteral("Tipo de Importação"));
                                                   EXPECT_TRUE(texto_retorno.isEmpty());
                                                   quinto = t.janela()->findChild<QWidget*>(
                                                                QStringLiteral("rbretorno_industrializacao")) != nullptr;
                                                   t.controle<QRadioButton>(QString::fromLatin1(c.botao))->setChecked(true);
                                                   t.clica(QStringLiteral("btnselecionar"));
                                               }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_nota_fiscal_venda_importacao")});
        EXPECT_FALSE(quinto);
        EXPECT_EQ(texto_retorno, QString::fromUtf8(c.palavra));
    }

    // Nothing chosen: the message, and the dialog stays open until Esc, which returns nothing.
    empresa("USA_CONTROLE_NFE_REMESSA_IND = '2'");
    // Discards whatever the loop recorded, leaving the missing-choice message as the single entry
    // expected below.
    mensagens();
    bool aberta = false;
    bool quinto = false;
    comJanelas([] { abreTela(QStringLiteral("frmmov_nota_fiscal_venda_importacao"), nullptr); },
               {[&](Driver& t) {
                   quinto = t.janela()->findChild<QWidget*>(QStringLiteral("rbretorno_industrializacao")) != nullptr;
                   t.clica(QStringLiteral("btnselecionar"));
                   // Read before Esc is sent, because after it the dialog is closed and could no
                   // longer show that the message left it open.
                   aberta = t.janela()->isVisible();
                   t.tecla(Qt::Key_Escape);
               }});
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(quinto);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Nenhuma Opção de Importação foi Selecionada. Verifique...")});
    // The loop ended with "Nota Compra" in this global, so an empty value shows that the old word
    // did not survive a cancelled dialog.
    EXPECT_TRUE(texto_retorno.isEmpty());

    comJanelas([] { abreTela(QStringLiteral("frmmov_nota_fiscal_venda_importacao"), nullptr); },
               {[&](Driver& t) {
                   t.controle<QRadioButton>(QStringLiteral("rbretorno_industrializacao"))->setChecked(true);
                   t.clica(QStringLiteral("btnselecionar"));
               }});
    EXPECT_EQ(texto_retorno, QStringLiteral("Retorno Industrializacao"));
}

TEST_F(ImportacaoNotaTest, AberturaMostraOClienteZeraOsValoresEAColunaDoProduto) {
    struct Caso {
        const char* empresa;
        const char* titulo;
    };
    // The first column follows two company settings. With the reference switch at '2' it is titled
    // "Referência"; with '1' the bar code type decides, and 'Nenhum' falls back to "Produto".
    static const Caso casos[] = {
        {"USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Simples'", "Referência"},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'", "Código Barra"},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nº Série'", "Número Série"},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'", "Produto"}};
    // The city field joins name and state, so this row is what turns city 10 into "CAMPINAS - SP".
    executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)");
    executa("UPDATE CAD_PESSOA SET CIDADE = 10 WHERE CADASTRO = 1");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        executaTexto(std::string("UPDATE CAD_EMPRESA SET ") + c.empresa + " WHERE CADASTRO = 1");
        // Non-zero on purpose: the zeros checked below can then come only from opening the window.
        // It is repeated per case because each opening clears the amounts again.
        valor_frete = valor_despesa = valor_desconto_item = 7;
        auto& t = abre();
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Importação de Teste"));
        EXPECT_EQ(t.texto(QStringLiteral("edtcliente")), QStringLiteral("1"));
        EXPECT_EQ(t.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("CLIENTE SP"));
        EXPECT_EQ(t.texto(QStringLiteral("edtfantasia_cliente")), QStringLiteral("LOJA SP"));
        EXPECT_EQ(t.texto(QStringLiteral("edtcidade_cliente")), QStringLiteral("CAMPINAS - SP"));
        EXPECT_EQ(grade()->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QString::fromUtf8(c.titulo));
        EXPECT_EQ(valor_frete, 0);
        EXPECT_EQ(valor_despesa, 0);
        EXPECT_EQ(valor_desconto_item, 0);
        // The box that marks or unmarks everything stays hidden until rows are loaded.
        EXPECT_FALSE(t.visivel(QStringLiteral("cbselecionar")));
    }
}

TEST_F(ImportacaoNotaTest, SemNfeTodasAsLinhasComecamMarcadasEOCliqueInverte) {
    empresa("UTILIZA_NFE = '1'");
    auto& t = abre();
    clica(0);  // an empty grid before any load: nothing
    EXPECT_TRUE(mensagens().isEmpty());
    // The first row has no NCM. With UTILIZA_NFE at '1' that neither raises a warning nor keeps
    // the row from starting marked.
    carrega({{12, 1, QString()}, {12, 2, QStringLiteral("61091000")}});
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_TRUE(t.visivel(QStringLiteral("cbselecionar")));
    // An invalid QVariant means the model sets no colour and the view uses its default. With NF-e
    // in use the same role returns black or red.
    EXPECT_EQ(grade()->model()->data(grade()->model()->index(0, 0), Qt::ForegroundRole), QVariant());
    // The mark is drawn in the last column but one, so its index is taken from the column count.
    const int marca = grade()->model()->columnCount() - 2;
    EXPECT_FALSE(grade()->model()->data(grade()->model()->index(0, marca), Qt::DecorationRole).isNull());
    // The stored "2" must not leak into the cell as text; the icon alone shows the mark.
    EXPECT_TRUE(grade()->model()->data(grade()->model()->index(0, marca), Qt::DisplayRole).toString().isEmpty());
    clica(0);
    EXPECT_EQ(marcas(), (QStringList{QString(), QStringLiteral("2")}));
    EXPECT_TRUE(grade()->model()->data(grade()->model()->index(0, marca), Qt::DecorationRole).isNull());
    clica(0);
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(ImportacaoNotaTest, ComNfeLinhasSemNcmFicamVermelhasDesmarcadasEF3AsCorrige) {
    empresa("UTILIZA_NFE = '2'");
    // Takes the place of the product registration and counts how often it is opened, so F3 can be
    // tested without the real window.
    TelaSubstituta produto(QStringLiteral("frmcad_produto"));
    auto& t = abre();
    // Product 4 has no NCM: its two rows in a row and a later one.
    carrega({{12, 4, QString()}, {12, 4, QString()}, {12, 1, QStringLiteral("61091000")}, {15, 4, QString()}});
    // Three rows lack the NCM, yet a load gives one message for them together.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Existem produtos que não possuem o código NCM cadastrado. \n"
                               "Verifique nas linhas destacadas em vermelho.\n"
                               "Para cadastrar o código NCM, pressione a tecla F3.")});
    // Two marks are possible per row here: the rows without NCM start empty and the third, which
    // has one, starts at "2".
    EXPECT_EQ(marcas(), (QStringList{QString(), QString(), QStringLiteral("2"), QString()}));
    auto* m = grade()->model();
    EXPECT_EQ(m->data(m->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m->data(m->index(2, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // A row without NCM cannot be marked by hand: the click names the product and leaves the mark
    // empty.
    clica(1);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: O Produto PRODUTO 4\nNão Possui o Código NCM "
                                                      "cadastrado. Verifique...")});
    EXPECT_EQ(marcas(), (QStringList{QString(), QString(), QStringLiteral("2"), QString()}));
    // Unmarking is still allowed on a row that has its NCM. It also leaves the grid with no marks,
    // so those found after F3 come from F3 alone.
    clica(2);
    EXPECT_EQ(marcas(), (QStringList{QString(), QString(), QString(), QString()}));

    // F3 on the first row: the registration opens on its product; the NCM then stored marks
    // that row and the one of the same product right after it, not the later one.
    executa("UPDATE CAD_PRODUTO SET CLASSIFICACAO_FISCAL = '22030000' WHERE CADASTRO = 4");
    // Makes the first row current for F3. The rows still hold the old empty NCM although the table
    // was updated, so this click is refused and its message is discarded next.
    clica(0);
    mensagens();
    // Set to 0 so that the later check shows that F3 leaves no product number behind in the
    // global.
    produto_selecionado = 0;
    t.foca(QStringLiteral("dbteste"));
    t.tecla(Qt::Key_F3);
    EXPECT_EQ(produto.aberturas, 1);
    EXPECT_EQ(produto_selecionado, 0);
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("2"), QStringLiteral("2"), QString(), QString()}));
    auto& tb = j->tbtemp();
    // Row 2 is the neighbour with the same product and takes the new NCM. Row 4 is product 4 as
    // well, but row 3 lies between them, so it keeps its empty value.
    tb.setRecNo(2);
    EXPECT_EQ(tb.fieldByName("CLASSIFICACAO_FISCAL").asString(), QStringLiteral("22030000"));
    tb.setRecNo(4);
    EXPECT_TRUE(tb.fieldByName("CLASSIFICACAO_FISCAL").asString().isEmpty());
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Importação de Teste"));
}

TEST_F(ImportacaoNotaTest, F7DuasVezesDevolveAsMarcasIniciais) {
    empresa("UTILIZA_NFE = '2'");
    auto& t = abre();
    // Before a load the hidden box does nothing.
    t.tecla(Qt::Key_F7);
    EXPECT_TRUE(mensagens().isEmpty());
    carrega({{12, 1, QStringLiteral("61091000")}, {12, 4, QString()}, {15, 2, QStringLiteral("61091000")}});
    // Discards the NCM warning caused by the second row, so that the next check sees just the
    // question F7 asks.
    mensagens();
    const QStringList iniciais{QStringLiteral("2"), QString(), QStringLiteral("2")};
    // The steps below compare against this starting point, so there is no sense in going on if it
    // differs.
    ASSERT_EQ(marcas(), iniciais);
    auto* caixa = t.controle<QCheckBox>(QStringLiteral("cbselecionar"));
    EXPECT_EQ(caixa->text(), QStringLiteral("( F7 ) - Desmarcar Todos os Produtos Selecionados"));

    // "Não": the box keeps its new state and caption, the marks stay.
    messages().answers = {false};
    t.tecla(Qt::Key_F7);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Desmarcar Todos os Produtos Selecionados ?")});
    EXPECT_EQ(marcas(), iniciais);
    EXPECT_TRUE(caixa->isChecked());
    messages().answers = {false};
    t.tecla(Qt::Key_F7);
    // The refused first press already flipped the box, so the second asks the opposite question.
    // Refusing that too brings the box back to its first state, ready for the accepted presses
    // below.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Selecionar Todos os Produtos ?")});

    messages().answers = {true};
    t.tecla(Qt::Key_F7);
    EXPECT_EQ(marcas(), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(caixa->text(), QStringLiteral("( F7 ) - Selecionar Todos os Produtos"));
    messages().answers = {true};
    t.tecla(Qt::Key_F7);
    // Selecting everything still skips the row without NCM, so the result is the initial set and
    // not three marks.
    EXPECT_EQ(marcas(), iniciais);
    EXPECT_EQ(caixa->text(), QStringLiteral("( F7 ) - Desmarcar Todos os Produtos Selecionados"));
    // Marking walks the whole table; the current row must end up back at the first.
    EXPECT_EQ(j->tbtemp().recNo(), 1);
}

TEST_F(ImportacaoNotaTest, LimitesDeItensContamProdutosEServicosApartados) {
    // Sets both limits: 10 products and 1 service per invoice.
    empresa("UTILIZA_NFE = '1', USA_LIMITE_ITENS_NOTA_VENDA = '2', QUANTIDADE_ITENS_NOTA_PRODUTO = 10, "
            "USA_SERVICO_NOTA_FISCAL_VENDA = '2', QUANTIDADE_ITENS_NOTA_SERVICO = 1");
    const QString servico = QStringLiteral("Prestação de Serviço");
    struct Caso {
        const char* nome;
        std::vector<Linha> linhas;
        QString mensagem;
    };
    const QString produtos = QStringLiteral(
        "Atenção: Somente é permitido lançar no máximo 10 Itens na Nota Fiscal com Produtos. Verifique...");
    const QString servicos = QStringLiteral(
        "Atenção: Somente é permitido lançar no máximo 1 Itens na Nota Fiscal com Serviços. Verifique...");
    // With 8 products already on the invoice, two more reach 10 and pass, while three make 11 and
    // are refused. Services have their own count: one fits the limit of 1, two do not, even though
    // the products still fit.
    const Caso casos[] = {
        {"8 + 2 produtos e 1 serviço", {{1, 1, {}}, {1, 2, {}}, {1, 3, {}, servico}}, {}},
        {"8 + 3 produtos", {{1, 1, {}}, {1, 2, {}}, {1, 3, {}}}, produtos},
        {"8 + 2 produtos e 2 serviços", {{1, 1, {}}, {1, 2, {}}, {1, 3, {}, servico}, {1, 4, {}, servico}}, servicos},
    };
    quantidade_itens_produto_nota = 8;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abre();
        carrega(c.linhas);
        mensagens();
        importa();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(mensagens().isEmpty());
            EXPECT_EQ(texto_retorno, QStringLiteral("Sim"));
            EXPECT_FALSE(j->isVisible());
        } else {
            EXPECT_EQ(mensagens(), QStringList{c.mensagem});
            // An earlier case left "Sim" in this global, so an empty value also shows that it was
            // cleared before the refused import.
            EXPECT_TRUE(texto_retorno.isEmpty());
            EXPECT_TRUE(j->isVisible());
        }
    }
    // Without the company's switch nothing is counted.
    empresa("USA_LIMITE_ITENS_NOTA_VENDA = '1'");
    abre();
    // The same rows that were refused for two services pass once the switch is '1'.
    carrega(casos[2].linhas);
    importa();
    EXPECT_EQ(texto_retorno, QStringLiteral("Sim"));
}

TEST_F(ImportacaoNotaTest, ImportarEntregaListaSemRepeticaoReferenciaETodasAsLinhas) {
    empresa("UTILIZA_NFE = '1'");
    auto& t = abre();
    // Nothing marked: the message, the window stays.
    carrega({{12, 1, {}}});
    clica(0);
    mensagens();
    importa();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Nenhum Produto foi Selecionado. Verifique...")});
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(texto_retorno.isEmpty());
    EXPECT_EQ(t.focado(), QStringLiteral("dbteste"));

    // Unmarked rows first (a document 9 that must leave no entry), then 12, 12, 15, loaded out
    // of order: the walk goes by number.
    carrega({{15, 3, {}}, {9, 1, {}}, {12, 1, {}}, {12, 2, {}}});
    // The grid keeps the order of loading, so index 1 is document 9.
    clica(1);
    // Stale numbers, to show that an import replaces the list and does not add to it.
    numeros_documentos_importados = {77, 78};
    importa();
    EXPECT_EQ(texto_retorno, QStringLiteral("Sim"));
    // The two rows of document 12 give one entry, 15 comes last although it was loaded first, and
    // the unmarked 9 is absent.
    EXPECT_EQ(numeros_documentos_importados, (std::vector<int>{12, 15}));
    EXPECT_EQ(observacao_documento, QStringLiteral("REF.TESTE N  12, 15"));
    // The loop below dereferences the pointer, so the test must stop here if it is null.
    ASSERT_TRUE(cds_importacao);
    // Every row, in the order loaded, the unmarked one too; the window's table may go.
    j.reset();
    QStringList linhas;
    for (cds_importacao->first(); !cds_importacao->eof(); cds_importacao->next()) {
        linhas << QStringLiteral("%1:%2").arg(cds_importacao->fieldByName("NUMERO").asInteger())
                      .arg(cds_importacao->fieldByName("REGISTRO_SELECIONADO").asString());
    }
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("15:2"), QStringLiteral("9:"), QStringLiteral("12:2"),
                                   QStringLiteral("12:2")}));
}

TEST_F(ImportacaoNotaTest, MaisDeMilDocumentosMarcadosEntramTodosNaLista) {
    empresa("UTILIZA_NFE = '1'");
    abre();
    std::vector<Linha> linhas;
    // One row per document, 1205 in all, so a list cut at a thousand entries would be noticed.
    for (int n = 1; n <= 1205; ++n) {
        linhas.push_back({n, 1, {}});
    }
    carrega(linhas);
    importa();
    // Stops on a wrong size, because back() on an empty vector is undefined.
    ASSERT_EQ(numeros_documentos_importados.size(), 1205u);
    EXPECT_EQ(numeros_documentos_importados.back(), 1205);
    EXPECT_TRUE(observacao_documento.endsWith(QStringLiteral("1203, 1204, 1205")));
}

}  // namespace importacao_nota
}  // namespace zx::test
