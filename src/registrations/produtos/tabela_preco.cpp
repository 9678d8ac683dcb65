/*
 * Runs the window of a sales price table: a header with date, description and inactive flag over a
 * grid of products with price, cost and profit. The constructor hooks the item dataset so that
 * typed text is looked up in the database and the row is filled by preencheItem, which the product
 * search and the filtered import also use. One setting decides whether products are identified by
 * reference, barcode or code, and lookup, import and print follow it. Searches and the print
 * destination come back through global variables, which are reset before the other screen opens
 * and read right after it.
 */
#include "registrations/produtos/tabela_preco.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/teclas_cadastro.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/report/row_source.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/numero_editado.h"
#include "platform/ui/grade_itens.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

namespace zx::produtos {
namespace {

const char* const kTelaTabela = "frmmov_tabela_preco_venda";
const char* const kTituloTabela = "Tabela de Preço de Venda dos Produtos";
const char* const kTabelaInexistente = "Nº da Tabela de Preço de Venda não Informado ou Inexistente. Verifique...";

// The literals here carry accents in UTF-8, which a Latin-1 conversion would garble.
QString tpv(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The declaration is built before the window's base class exists, so the window's actions are
// handed over as functions to be called later.
struct AcoesTabela {
    std::function<void()> consulta_produto, cadastro_produto, consulta_fornecedor;
};

// Describes the header, the item query and the grid for the base window. The grid's actions and
// jumps go by column position, so moving or inserting a column means revising the numbers 0, 1, 2,
// 3 and 6 used with them, and the 3 tested in the constructor.
forms::DeclaracaoJanelaMovimento declaracao_tabela(IdentificacaoTabela modo, bool fornecedores, const AcoesTabela& acoes) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = tpv(kTelaTabela);
    d.registro.tabela = "MOV_TABELA_PRECO_VENDA";
    d.registro.detalhes = {"MOV_IT_TABELA_PRECO_VENDA"};
    // The profit is worked out here for the rows read and by the price's change for rows typed.
    d.registro.sql_detalhes = {R"sql(SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA, I.PRECO_VENDA,
  I.FORNECEDOR, P.DESCRICAO AS DESCRICAO_PRODUTO, P.UNIDADE AS UNIDADE_PRODUTO, P.PRECO_CUSTO,
  F.NOME AS NOME_FORNECEDOR,
  CAST(CASE WHEN I.PRECO_VENDA > 0 AND P.PRECO_CUSTO > 0
            THEN ROUND((I.PRECO_VENDA - P.PRECO_CUSTO) / P.PRECO_CUSTO * 100, 2) ELSE 0 END AS DOUBLE PRECISION)
    AS PERCENTUAL_LUCRO
FROM MOV_IT_TABELA_PRECO_VENDA I
LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)
LEFT OUTER JOIN CAD_PESSOA F ON (F.CADASTRO = I.FORNECEDOR)
WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO
ORDER BY I.SEQ)sql"};
    d.registro.numero_gerador = true;
    d.titulo = tpv(kTituloTabela);
    d.cabecalho = {
        ui::edit("edtemissao", tpv("Data Emissão"), "EMISSAO", 90).comFormato({{}, {}, QStringLiteral("##/##/####")}),
        ui::edit("edtdescricao", tpv("Descrição da Tabela"), "DESCRICAO", 407).maiusculas().obrigatorio().maximo(80),
        ui::check("cbinativo", tpv("Inativo"), "INATIVO"),
    };
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbtabela_preco_venda");
    // Whatever the mode, exactly one column is added, so the positions of the later columns do not
    // change. Reference and barcode share the CODIGO_BARRA field and differ in the title alone.
    switch (modo) {
    case IdentificacaoTabela::Referencia:
        g.colunas.push_back({"CODIGO_BARRA", tpv("Referência")});
        break;
    case IdentificacaoTabela::CodigoBarra:
        g.colunas.push_back({"CODIGO_BARRA", tpv("Código Barra")});
        break;
    case IdentificacaoTabela::Produto:
        g.colunas.push_back({"PRODUTO", tpv("Produto")});
        break;
    }
    g.colunas.push_back({"DESCRICAO_PRODUTO", tpv("Descrição do Produto"), {}, true});
    g.colunas.push_back({"UNIDADE_PRODUTO", tpv("UN"), {}, true});
    g.colunas.push_back({"PRECO_VENDA", tpv("Preço Venda"), QStringLiteral(",0.00")});
    g.colunas.push_back({"PRECO_CUSTO", tpv("Preço Custo"), QStringLiteral(",0.000"), true});
    g.colunas.push_back({"PERCENTUAL_LUCRO", tpv("% Lucro"), QStringLiteral(",0.00"), true});
    // Without suppliers in the tables their columns are not there at all: Enter never lands in them.
    if (fornecedores) {
        // The supplier's code lands at position 6, after identification, description, unit, price,
        // cost and profit; the search action below is tied to that number.
        g.colunas.push_back({"FORNECEDOR", tpv("Fornecedor")});
        g.colunas.push_back({"NOME_FORNECEDOR", tpv("Nome do Fornecedor"), {}, true});
    }
    // Keys are column positions: from column 0 the user can search for a product or open its
    // registration.
    g.consulta = {{0, acoes.consulta_produto}};
    g.registro = {{0, acoes.cadastro_produto}};
    if (fornecedores) {
        // Added under the same condition as the column itself, since position 6 does not exist
        // without suppliers.
        g.consulta[6] = acoes.consulta_fornecedor;
    }
    g.decimais = {3};
    // Description and unit are filled from the product, so a move that would land on 1 or 2 goes
    // on to the price at 3; other positions are kept.
    g.salto = [](int c) { return c == 1 || c == 2 ? 3 : c; };
    g.pergunta_exclusao = [](db::ClientDataSet& l) {
        return tpv("Desejas Realmente Excluir o Produto ") + l.fieldByName("DESCRICAO_PRODUTO").asString() +
               tpv(" da Tabela ?");
    };
    d.grades = {g};
    d.item = tpv("Nº da Tabela de Preço de Venda");
    d.pergunta_inclusao = tpv(
        "O Sistema Detectou que a Tabela de Preço de Venda não foi Salvo.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = tpv(
        "O Sistema Detectou que os Dados da Tabela de Preço de Venda foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

// The profit over the product's cost, two places; 0 without both prices.
double lucro_tabela_preco(double venda, double custo) {
    // Avoids dividing by a zero cost and follows the CASE of the item query, so a row shows the
    // same profit when typed and when read back.
    if (venda <= 0 || custo <= 0) {
        return 0;
    }
    // A price of 15 over a cost of 12 gives 3 / 12 * 100 = 25.00; a price below cost gives a
    // negative profit.
    return arredonda_valor((venda - custo) / custo * 100, 2);
}


// Called when either price changes. It writes a third field that has no change handler here, so
// the calculation does not set itself off again.
void atualiza_lucro_tabela(db::ClientDataSet& item) {
    item.fieldByName("PERCENTUAL_LUCRO")
        .setValue(lucro_tabela_preco(item.fieldByName("PRECO_VENDA").asFloat(), item.fieldByName("PRECO_CUSTO").asFloat()));
}

QPushButton* botao_tabela(QWidget* pai, QHBoxLayout* onde, const char* nome, const QString& legenda) {
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    // In a dialog Qt lets Enter press an auto-default button; turned off, Enter in a field does
    // not print or delete the table.
    b->setAutoDefault(false);
    onde->addWidget(b);
    return b;
}

}  // namespace

// What is read from the product to fill an item. A minimum or maximum of zero means no limit, as
// digitaPreco tests them; the import leaves both at zero because preencheItem does not use them.
struct Tfrmmov_tabela_preco_venda::Produto {
    int codigo = 0;
    QString descricao;
    QString unidade;
    double preco_venda = 0;
    double preco_custo = 0;
    double minimo = 0;
    double maximo = 0;
};

using ProdutoTabela = std::optional<Tfrmmov_tabela_preco_venda::Produto>;

// The company's reference setting comes first, then the "Simples" barcode type, and the product
// code is what remains. The constructor calls this twice, for the grid's declaration and for
// modo_, and both must get the same answer.
IdentificacaoTabela identificacao_tabela_preco() {
    if (verifica_parametro_empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA"))) {
        return IdentificacaoTabela::Referencia;
    }
    if (dm->qryempresa.fieldByName("TIPO_CODIGO_BARRAS").asString() == QLatin1String("Simples")) {
        return IdentificacaoTabela::CodigoBarra;
    }
    return IdentificacaoTabela::Produto;
}

// The comma operator loads the session data before the company settings are read for the
// declaration. The field modo_ is initialised after the base class, so it cannot be used in the
// base's arguments; the lambdas may capture this there because they are stored and not yet run.
Tfrmmov_tabela_preco_venda::Tfrmmov_tabela_preco_venda(QWidget* pai)
    : forms::JanelaMovimento(
          declaracao_tabela((carrega_dados_sessao(), identificacao_tabela_preco()),
                            verifica_parametro_empresa(QStringLiteral("USA_FORNEC_TABELA_PRECO_VENDA")),
                            {[this] { consultaProduto(); },
                             [this] {
                                 produto_selecionado = 0;
                                 abreTela(QStringLiteral("frmcad_produto"), this);
                             },
                             [this] { consultaFornecedor(); }}),
          pai),
      modo_(identificacao_tabela_preco()) {
    auto& itens = registro().detalhe(0);
    // Attaches the cell handlers once the dataset is open and its fields can be found by name.
    // With onSetText the typed text goes to the handler, which decides what is stored: returning
    // without setting a value leaves the field as it was.
    itens.afterOpen = [this](db::ClientDataSet& l) {
        // The handler goes on the field that the grid shows as its first column, so this choice
        // has to agree with the switch in declaracao_tabela.
        const char* entrada = modo_ == IdentificacaoTabela::Produto ? "PRODUTO" : "CODIGO_BARRA";
        l.fieldByName(entrada).onSetText = [this](db::Field& f, const QString& t) { digitaIdentificacao(f, t); };
        l.fieldByName("PRECO_VENDA").onSetText = [this](db::Field& f, const QString& t) { digitaPreco(f, t); };
        // The item query selects FORNECEDOR in either case, so the field is found here even when
        // the grid has no supplier column.
        l.fieldByName("FORNECEDOR").onSetText = [this](db::Field& f, const QString& t) { digitaFornecedor(f, t); };
        // Profit depends on price and cost alike, so a change in either one works it out again.
        for (const char* campo : {"PRECO_VENDA", "PRECO_CUSTO"}) {
            l.fieldByName(campo).onChange = [&l](db::Field&) { atualiza_lucro_tabela(l); };
        }
    };
    // The handler already in place is copied into antes before being replaced, and runs first;
    // without that its own preparation of the new row would be lost.
    itens.onNewRecord = [this, antes = itens.onNewRecord](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        l.fieldByName("SEQ").setValue(grade(0).proximaSequencia());
        l.fieldByName("PRECO_VENDA").setValue(0.0);
    };
    // A row whose identification found no product does not stay (the import's rows always have one).
    itens.afterPost = [this](db::ClientDataSet& l) {
        // When no product is found preencheItem leaves PRODUTO null, which counts as below 1 here.
        // The import raises carregando_ to skip this test.
        if (!carregando_ && l.fieldByName("PRODUTO").asInteger() < 1) {
            l.deleteRecord();
        }
    };
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Relies on the base window's layout, whose first item must be the row holding the table
    // number.
    auto* linhaNumero = static_cast<QHBoxLayout*>(layout->itemAt(0)->layout());
    auto* sbconsulta = new QToolButton(this);
    sbconsulta->setObjectName(QStringLiteral("sbconsulta"));
    sbconsulta->setToolTip(QStringLiteral("Consulta"));
    sbconsulta->setText(QStringLiteral("..."));
    // Without taking focus, a click leaves the cursor in the number field, so no focus-out event
    // opens a half-typed number before the search starts.
    sbconsulta->setFocusPolicy(Qt::NoFocus);
    linhaNumero->insertWidget(2, sbconsulta);
    connect(sbconsulta, &QToolButton::clicked, this, [this] { executa([this] { sbconsultaClick(); }); });

    auto* importar = new QPushButton(tpv("Importar Produtos ( F12 )"), this);
    importar->setObjectName(QStringLiteral("lblimportar"));
    importar->setFlat(true);
    importar->setFocusPolicy(Qt::NoFocus);
    importar->setCursor(Qt::PointingHandCursor);
    importar->setStyleSheet(QStringLiteral("QPushButton { color: black; text-decoration: underline; border: none; }"
                                           "QPushButton:hover { color: blue; }"));
    // Goes in before the layout's last item. The button row is later inserted the same way, so the
    // order is import link, buttons, then that last item.
    layout->insertWidget(layout->count() - 1, importar);
    connect(importar, &QPushButton::clicked, this, [this] { executa([this] { lblimportarClick(); }); });

    auto* botoes = new QHBoxLayout;
    auto* imprimir = botao_tabela(this, botoes, "btnimprimir", QStringLiteral("Imprimir"));
    auto* excluir = botao_tabela(this, botoes, "btnexcluir", QStringLiteral("Excluir"));
    botoes->addStretch();
    layout->insertLayout(layout->count() - 1, botoes);
    connect(imprimir, &QPushButton::clicked, this, [this] { executa([this] { btnimprimirClick(); }); });
    connect(excluir, &QPushButton::clicked, this, [this] { executa([this] { btnexcluirClick(); }); });

    // Lets eventFilter see F4 and the loss of focus before the number field handles them.
    controle(QStringLiteral("edtnumero"))->installEventFilter(this);
    defineTecla(Qt::Key_F2, [this] { trata_tecla_cadastro(Qt::Key_F2, 1, this, cabecalho()); });
    defineTecla(Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cabecalho()); }, Qt::ControlModifier);
    defineTecla(Qt::Key_F12, [this] { lblimportarClick(); });
    // Wraps the grid's previous key handler: true means the key is dealt with, and keys not
    // treated here go on to the old handler, if there is one.
    grade(0).tecla = [this, antes = grade(0).tecla](int k, Qt::KeyboardModifiers m) {
        // Ctrl+Delete asks the item's question as Delete does; the grid's own deletion never runs.
        if (k == Qt::Key_Delete && m == Qt::ControlModifier) {
            // The new event carries no Ctrl, so it does not enter this branch again. sendEvent
            // delivers it before returning, which is why an event on the stack is enough.
            QKeyEvent exclusao(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QCoreApplication::sendEvent(tabela(0), &exclusao);
            return true;
        }
        // Enter in the price of the empty last row ends the items.
        db::ClientDataSet& l = registro().detalhe(0);
        auto* g = tabela(0);
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m == Qt::NoModifier && g->currentIndex().column() == 3 &&
            g->currentIndex().row() >= g->model()->rowCount() - 1 &&
            l.fieldByName("DESCRICAO_PRODUTO").asString().trimmed().isEmpty()) {
            // A row still being inserted is cancelled before the focus leaves, so the blank line
            // is not posted as an item.
            if (l.state() == db::ClientDataSet::State::Insert) {
                l.cancel();
            }
            controle(QStringLiteral("cbinativo"))->setFocus();
            return true;
        }
        return antes ? antes(k, m) : false;
    };
}

// Writes the starting values straight into the header. The description is left empty, and valida
// refuses the table until it is typed.
void Tfrmmov_tabela_preco_venda::novoRegistro() {
    cabecalho().fieldByName("INATIVO").setValue(QStringLiteral("1"));
    cabecalho().fieldByName("EMISSAO").setValue(QDate::currentDate());
}

void Tfrmmov_tabela_preco_venda::showEvent(QShowEvent* e) {
    // Has to come before the button is set, because permite_excluir_tela would otherwise still
    // hold what was read for another screen.
    forms::JanelaMovimento::showEvent(e);
    // The screen's rights are read as the window first shows.
    controle(QStringLiteral("btnexcluir"))->setEnabled(permite_excluir_tela);
}

// Checks the date, then the description, and throws Abort at the first failure, with the focus on
// the field to correct. The order matches the fields on the window.
void Tfrmmov_tabela_preco_venda::valida() {
    const db::Field& emissao = cabecalho().fieldByName("EMISSAO");
    // Two different failures: an empty date is null, while a typed one may still not exist in the
    // calendar.
    if (emissao.isNull() || !emissao.asDate().isValid()) {
        mostra_mensagem(tpv("Data da Emissão não Informado ou Inválido. Verifique..."));
        controle(QStringLiteral("edtemissao"))->setFocus();
        throw Abort();
    }
    if (verifica_campo_nao_informado(cabecalho().fieldByName("DESCRICAO").asString(), tpv("Descrição da Tabela"))) {
        controle(QStringLiteral("edtdescricao"))->setFocus();
        throw Abort();
    }
}

void Tfrmmov_tabela_preco_venda::aposGravar() {
    // Printed as stored, only once the save went through.
    const int numero = registro().numero();
    // Reopens by company and number, in that order, which runs the item query again and so prints
    // the stored rows; if the table cannot be opened, nothing is printed.
    if (registro().abre({db::Value(empresa_atual), db::Value(numero)})) {
        imprime(numero);
    }
}

// Answers whether the caller may replace what is on the window: true without a question when
// nothing changed, otherwise the user's reply. It discards nothing by itself.
bool Tfrmmov_tabela_preco_venda::podeDescartar() {
    if (!alterado()) {
        return true;
    }
    // A table not yet stored would lose the whole entry and a stored one just its changes, so the
    // question is worded differently.
    const bool novo = registro().estado() != forms::RegistroMovimento::Estado::Gravado;
    return mostra_confirmacao(novo ? tpv("O Sistema Detectou que a Tabela de Preço de Venda não foi Salvo.\n\n"
                                           "Desejas Realmente Desfazer a Inclusão ?")
                                   : tpv("O Sistema Detectou que os Dados da Tabela de Preço de Venda foram "
                                           "Alterados.\n\nDesejas Realmente Desfazer as Alterações ?"));
}

void Tfrmmov_tabela_preco_venda::abreNumero(int numero) {
    auto* edt = static_cast<QLineEdit*>(controle(QStringLiteral("edtnumero")));
    edt->setText(QString::number(numero));
    // Qt's setText clears the modified mark. It is set again so that leaving the field treats the
    // number as one the user typed.
    edt->setModified(true);
    edtnumeroExit();
}

void Tfrmmov_tabela_preco_venda::sbconsultaClick() {
    if (!podeDescartar()) {
        return;
    }
    texto_retorno = static_cast<QLineEdit*>(controle(QStringLiteral("edtnumero")))->text();
    // Closing the search without a choice must leave a value below 1, so an older result is wiped
    // first.
    codigo_retorno = 0;
    abreTela(QStringLiteral("frmcons_tabela_preco_venda"), this);
    titulo_tela_atual = windowTitle();
    if (codigo_retorno < 1) {
        return;
    }
    abreNumero(codigo_retorno);
    // The chosen table may fail to open, for instance when it was deleted meanwhile; the window is
    // then cleared instead of keeping a number with no record.
    if (registro().estado() != forms::RegistroMovimento::Estado::Gravado) {
        btnlimparClick();
    }
}

void Tfrmmov_tabela_preco_venda::btnimprimirClick() {
    if (!podeDescartar()) {
        return;
    }
    // Taken before reloading; a table never stored counts as 0 and falls into the message below.
    const int numero = registro().estado() == forms::RegistroMovimento::Estado::Gravado ? registro().numero() : 0;
    if (numero > 0) {
        // Reading it again drops the changes the user agreed to lose, so the print shows the
        // stored values.
        abreNumero(numero);
    }
    // Tested after the reload, which covers both a table never stored and one that no longer
    // opens.
    if (numero < 1 || registro().estado() != forms::RegistroMovimento::Estado::Gravado) {
        mostra_mensagem(tpv(kTabelaInexistente));
        btnlimparClick();
        return;
    }
    imprime(numero);
}

// Prints a list of items for the given window and returns false when no destination was chosen.
// The caller supplies the columns and a function that sets the title and filter texts, which runs
// after the choice, so a cancelled print does not touch them.
bool imprime_lista_tabela_preco(QWidget* janela, db::ClientDataSet& itens,
                                const std::vector<forms::ColunaRelatorio>& colunas,
                                const std::function<void()>& textos) {
    // The destination window hands its choice back in this counter, and zero means none was made.
    contador_linhas_impressao = 0;
    mostra_destino(janela, [](TfrmDestino& d) {
        d.cbdos->setChecked(false);
        d.cbdos->setEnabled(false);
    });
    titulo_tela_atual = janela->windowTitle();
    const int destino = contador_linhas_impressao;
    if (destino == 0) {
        return false;
    }
    textos();
    auto pagina = forms::pagina_padrao(colunas, false, papel_relatorio_tipo);
    // A table without items still yields a page, with the count "0 Produtos" in the summary.
    pagina->printWhenEmpty = true;
    pagina->element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).text =
        QStringLiteral("%1 Produtos").arg(itens.recordCount());
    auto fonte = forms::linhas_relatorio(itens);
    // The page keeps a bare pointer to the row source, so fonte has to live until the last copy
    // has been issued.
    pagina->source = fonte.get();
    // Destination 1 is issued once. For the others the copy count applies with a floor of one: 0
    // copies still print one, 3 print three.
    const int vezes = destino == 1 ? 1 : std::max(1, quantidade_copias);
    for (int i = 0; i < vezes; ++i) {
        forms::emite_relatorio(report::Job{{pagina.get()}, {}}, destino, titulo_relatorio, janela);
    }
    // Leaves the dataset on its first row, because the grid on the window shows the same dataset
    // that was printed.
    itens.first();
    return true;
}

bool Tfrmmov_tabela_preco_venda::imprime(int numero) {
    // In product mode the code already has its own column, so the second one keeps the barcode
    // title.
    const QString identificacao = modo_ == IdentificacaoTabela::Referencia ? tpv("Referência") : tpv("Código Barra");
    return imprime_lista_tabela_preco(
        this, registro().detalhe(0),
        {{tpv("Produto"), "PRODUTO", 50, report::Align::Right},
         {identificacao, "CODIGO_BARRA", 95},
         {tpv("Descrição do Produto"), "DESCRICAO_PRODUTO", 245},
         {tpv("UN"), "UNIDADE_PRODUTO", 25},
         {tpv("Preço Venda"), "PRECO_VENDA", 70, report::Align::Right, QStringLiteral(",0.00")},
         {tpv("Preço Custo"), "PRECO_CUSTO", 70, report::Align::Right, QStringLiteral(",0.000")},
         {tpv("% Lucro"), "PERCENTUAL_LUCRO", 55, report::Align::Right, QStringLiteral(",0.00")}},
        [&] {
            // These texts are globals read by the report. The number and the description are
            // closed by a carriage return like the label, which keeps the three on one line.
            titulo_relatorio = tpv(kTituloTabela);
            rotulos_filtro_relatorio = tpv("Número ==>\r");
            complemento_filtro_relatorio = QString::number(numero) + QLatin1Char('\r');
            valores_filtro_relatorio =
                QStringLiteral(" - ") + cabecalho().fieldByName("DESCRICAO").asString() + QLatin1Char('\r');
        });
}

void Tfrmmov_tabela_preco_venda::btnexcluirClick() {
    // A table that an order or invoice uses is refused by the database, whose message is shown.
    if (permite_excluir_tela) {
        exclui_gravado(tpv("Desejas Realmente Excluir a Tabela de Preço de Venda"), "DESCRICAO",
                       tpv("Tabela de Preço de Venda"));
    }
}

// --- items ------------------------------------------------------------------------------------

namespace {

// Reads one product, or nothing when no row matches. The text in onde follows FROM, so it must
// name CAD_PRODUTO as P and use both :EMPRESA and :VALOR. When several rows match, its ORDER BY
// decides which one FIRST 1 takes.
ProdutoTabela le_produto_tabela(const char* onde, const db::Value& valor) {
    db::Statement st(dm->Firebird, std::string(R"sql(SELECT FIRST 1 P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.PRECO_VENDA,
  P.PRECO_CUSTO, P.PRECO_VENDA_MINIMO, P.PRECO_VENDA_MAXIMO FROM )sql") + onde);
    st.param("EMPRESA") = empresa_atual;
    st.param("VALOR") = valor;
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    Tfrmmov_tabela_preco_venda::Produto p;
    // Fields are read by position and must stay in the order of the SELECT list.
    p.codigo = st.field(0).asInteger();
    p.descricao = st.field(1).asString();
    p.unidade = st.field(2).asString();
    p.preco_venda = st.field(3).asDouble();
    p.preco_custo = st.field(4).asDouble();
    p.minimo = st.field(5).asDouble();
    p.maximo = st.field(6).asDouble();
    return p;
}

ProdutoTabela produto_tabela_por_codigo(const QString& codigo) {
    bool ok = false;
    // The leading zero turns blank text into 0 and leaves "12" as 12; a sign after it, as in
    // "0-5", fails the conversion.
    const qlonglong n = (QStringLiteral("0") + codigo.trimmed()).toLongLong(&ok);
    // The upper bound is the largest 32-bit integer, so the cast below cannot overflow. Codes
    // outside the range are answered without a query.
    if (!ok || n < 1 || n > 2147483647) {
        return std::nullopt;
    }
    return le_produto_tabela("CAD_PRODUTO P WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :VALOR", db::Value(static_cast<int>(n)));
}

}  // namespace

// The one place where product data enters an item, for typing, search and import. Without a
// product it sets the fields to null and the prices to zero, and afterPost later removes such a
// row.
void Tfrmmov_tabela_preco_venda::preencheItem(db::ClientDataSet& item, const ProdutoTabela& p,
                                              const QString& identificacao) {
    item.fieldByName("PRODUTO").setValue(p ? db::Value(p->codigo) : db::Value());
    item.fieldByName("CODIGO_BARRA").setValue(p ? db::Value(identificacao) : db::Value());
    item.fieldByName("DESCRICAO_PRODUTO").setValue(p ? db::Value(p->descricao) : db::Value());
    item.fieldByName("UNIDADE_PRODUTO").setValue(p ? db::Value(p->unidade) : db::Value());
    // Each price that changes sets off the profit calculation. On a new row with a cost of 10 the
    // profit is first 0, as the sale price is still zero, and becomes 25 once 12.50 is written
    // below.
    item.fieldByName("PRECO_CUSTO").setValue(p ? arredonda_valor(p->preco_custo, 3) : 0.0);
    item.fieldByName("PRECO_VENDA").setValue(p ? arredonda_valor(p->preco_venda, 2) : 0.0);
}

void Tfrmmov_tabela_preco_venda::digitaIdentificacao(db::Field& campo, const QString& digitado) {
    auto& item = registro().detalhe(0);
    // Left as it was (its editor handing the item's own text back), the cell reads nothing again:
    // the item keeps its price rather than taking the product's.
    if (!campo.isNull() && campo.asString().trimmed() == digitado.trimmed()) {
        return;
    }
    if (modo_ == IdentificacaoTabela::Produto) {
        // In this mode the typed text is the product code, and the same code is also stored as the
        // item's identification.
        const ProdutoTabela p = produto_tabela_por_codigo(digitado);
        preencheItem(item, p, p ? QString::number(p->codigo) : QString());
        return;
    }
    ProdutoTabela p;
    QString identificacao;
    if (modo_ == IdentificacaoTabela::Referencia) {
        // The reference is compared in capitals, and this capital form is also what the item
        // keeps.
        identificacao = ui::maiusculasCodigoPagina(digitado.trimmed());
        p = le_produto_tabela("CAD_PRODUTO P WHERE P.EMPRESA = :EMPRESA AND P.REFERENCIA = :VALOR", db::Value(identificacao));
    } else {
        // Shorter barcodes are filled with zeros on the left to 13 characters: 789123 becomes
        // 0000000789123. A longer text keeps its full length.
        identificacao = digitado.trimmed().rightJustified(13, QLatin1Char('0'));
        // Should the same barcode be found more than once, the lowest SEQ wins, because
        // le_produto_tabela takes the first row.
        p = le_produto_tabela(R"sql(CAD_IT_PRODUTO_CODIGO_BARRA B
  JOIN CAD_PRODUTO P ON (P.EMPRESA = B.EMPRESA AND P.CADASTRO = B.PRODUTO)
  WHERE B.EMPRESA = :EMPRESA AND B.CODIGO_BARRA = :VALOR ORDER BY B.SEQ)sql",
                       db::Value(identificacao));
    }
    // In barcode mode, typing 25 first looks for 0000000000025 and, if that is not found, for
    // product 25. When this fails too, the row is filled as having no product.
    if (!p) {
        // Failing its own key, the text may be a product code; then it is kept as typed.
        identificacao = digitado;
        p = produto_tabela_por_codigo(digitado);
    }
    preencheItem(item, p, identificacao);
}

void Tfrmmov_tabela_preco_venda::digitaPreco(db::Field& campo, const QString& digitado) {
    if (!ui::numeroDaCelula(campo, digitado, 2).alterado) {
        return;  // left as it was: the stored price stays, nothing to ask
    }
    // Blank or unreadable text counts as zero, and the value is rounded to two places before it is
    // compared with the limits.
    const double valor = arredonda_valor(ui::leNumero(QStringLiteral("0") + digitado.trimmed()).value_or(0.0), 2);
    auto& item = registro().detalhe(0);
    // The item does not hold the price limits, so they are read from the product each time a price
    // is typed. A row without a product has none and takes the price as it is.
    const ProdutoTabela p = produto_tabela_por_codigo(item.fieldByName("PRODUTO").asString());
    if (p) {
        const QString limites = tpv("\n\nPreço Mínimo Permitido  ==> ") + ui::formataNumero(p->minimo, QStringLiteral(",0.00")) +
                                tpv("\nPreço Máximo Permitido ==> ") + ui::formataNumero(p->maximo, QStringLiteral(",0.00")) +
                                tpv("\n\nDesejas continuar mesmo assim ?");
        const QString inicio = tpv("O Valor Digitado do Produto ") + p->descricao;
        // With limits of 10 and 20, typing 9.50 asks about the minimum and 25 about the maximum,
        // while 10 and 20 themselves pass. A refusal returns before the field is set, so the old
        // price stays.
        if (p->minimo > valor && p->minimo > 0) {
            if (!mostra_confirmacao(inicio + tpv(" se encontra abaixo do Preço Mínimo Permitido.") + limites)) {
                return;
            }
        } else if (p->maximo < valor && p->maximo > 0) {
            if (!mostra_confirmacao(inicio + tpv(" se encontra acima do Preço Máximo Permitido.") + limites)) {
                return;
            }
        }
    }
    // Setting the value also brings the row's profit up to date through the change handler.
    campo.setValue(valor);
}

void Tfrmmov_tabela_preco_venda::digitaFornecedor(db::Field& campo, const QString& digitado) {
    // Blank or non-numeric text gives 0, which is stored as null and not as supplier zero.
    const int codigo = (QStringLiteral("0") + digitado.trimmed()).toInt();
    campo.setValue(codigo > 0 ? db::Value(codigo) : db::Value());
}

// Opens the product search for an item and returns the chosen code, or 0 without a choice. The
// search is given its starting text and settings through globals, so they are set just before it
// opens.
int consulta_produto_item(QWidget* janela, db::ClientDataSet& item) {
    texto_retorno = item.fieldByName("DESCRICAO_PRODUTO").asString();
    texto_auxiliar_produto_2.clear();
    filtro_relatorio.clear();
    origem_dados = QStringLiteral("Servidor");
    codigo_retorno = 0;
    abreTela(QStringLiteral("frmcons_produto"), janela);
    titulo_tela_atual = janela->windowTitle();
    if (codigo_retorno < 1) {
        return 0;
    }
    // An item must be in edit or insert state before its fields can be written. This is done after
    // a choice was made, so closing the search leaves the row untouched; a row already being typed
    // keeps its state.
    if (item.state() == db::ClientDataSet::State::Browse) {
        item.isEmpty() ? item.append() : item.edit();
    }
    return codigo_retorno;
}

void Tfrmmov_tabela_preco_venda::consultaProduto() {
    auto& item = registro().detalhe(0);
    const int codigo = consulta_produto_item(this, item);
    if (codigo < 1) {
        return;
    }
    // The search yields just a code, so prices and description are read again from the database.
    const ProdutoTabela p = produto_tabela_por_codigo(QString::number(codigo));
    // The text left by the search becomes the identification; if blank, the code takes its place.
    preencheItem(item, p, texto_retorno.trimmed().isEmpty() ? QString::number(codigo) : texto_retorno.trimmed());
}

void Tfrmmov_tabela_preco_venda::consultaFornecedor() {
    auto& item = registro().detalhe(0);
    texto_retorno = item.fieldByName("NOME_FORNECEDOR").asString();
    codigo_retorno = 0;
    origem_dados = QStringLiteral("Servidor");
    // The people search is shared by several kinds of person and goes by these flags; the others
    // are cleared so that suppliers alone are asked for.
    consulta_clientes = consulta_vendedores = consulta_funcionarios = false;
    consulta_transportadoras = consulta_convenios = false;
    consulta_fornecedores = true;
    abreTela(QStringLiteral("frmcons_pessoa"), this);
    if (codigo_retorno < 1) {
        return;
    }
    // Searched by code without the company, in the same way as the supplier join of the item
    // query.
    db::Statement st(dm->Firebird, "SELECT CADASTRO, NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = codigo_retorno;
    st.execute();
    const bool achou = st.next();
    if (item.state() == db::ClientDataSet::State::Browse) {
        item.isEmpty() ? item.append() : item.edit();
    }
    // The columns are read just when a row was found; otherwise code and name are emptied
    // together.
    item.fieldByName("FORNECEDOR").setValue(achou ? st.field(0) : db::Value());
    item.fieldByName("NOME_FORNECEDOR").setValue(achou ? st.field(1) : db::Value());
}

// --- import ------------------------------------------------------------------------------------

void Tfrmmov_tabela_preco_venda::lblimportarClick() {
    // Outside editing, or without the right to save, the key and the link do nothing and show no
    // message.
    if (!emEdicao() || !permite_gravar_tela) {
        return;
    }
    // The header is checked and posted as entering the grid does; nothing is stored.
    if (controle(QStringLiteral("btngravar"))->hasFocus()) {
        // The focus leaves the save button first, so that the call below is not taken for the user
        // saving the table.
        controle(QStringLiteral("edtemissao"))->setFocus();
    }
    btngravarClick();
    auto& itens = registro().detalhe(0);
    // Drops a row still being typed, so the question below considers posted items.
    itens.cancel();
    if (!itens.isEmpty() &&
        !mostra_confirmacao(tpv("Já Existem Produtos Lançados na Tabela de Preço. Desejas Adicionar mais Produtos ?"))) {
        controle(QStringLiteral("edtemissao"))->setFocus();
        return;
    }
    std::string condicao;
    // Filled by the filter window: the condition's text and, apart from it, the values of its
    // parameters by name.
    std::map<std::string, db::Value> valores;
    const bool filtrou = escolhe_filtro_importacao(this, condicao, valores);
    // The filter window reads rights of its own: this screen's are put back.
    restaura_tela(dm->Firebird, *this);
    if (filtrou) {
        importa_produtos(condicao, valores);
    }
}

// Appends the products that meet the condition, skipping those already in the table. Rows are
// added to the dataset here and are stored later with the rest of the table.
void Tfrmmov_tabela_preco_venda::importa_produtos(const std::string& condicao,
                                                  const std::map<std::string, db::Value>& valores) {
    auto& itens = registro().detalhe(0);
    inicia_barra_progresso(0, tpv("Filtrando os Produtos. Aguarde..."));
    // However the load ends (a database error included) the grid, the flag and the wait window
    // are as they were.
    struct Fim {
        Tfrmmov_tabela_preco_venda* j;
        // As a destructor this also runs while an exception is passing through, which a plain call
        // at the end of the method would not.
        ~Fim() {
            j->carregando_ = false;
            j->registro().detalhe(0).first();
            finaliza_barra_progresso();
        }
    } fim{this};
    // From here on afterPost leaves the posted rows alone.
    carregando_ = true;
    itens.cancel();
    // Holds the product codes already taken, those in the grid first and then the imported ones,
    // so one set prevents both kinds of repetition.
    std::set<int> presentes;
    for (itens.first(); !itens.eof(); itens.next()) {
        presentes.insert(itens.fieldByName("PRODUTO").asInteger());
    }
    std::string colunas = "PR.CADASTRO AS PR_CADASTRO, PR.DESCRICAO AS PR_DESCRICAO, PR.UNIDADE AS PR_UNIDADE, "
                          "PR.PRECO_VENDA AS PR_PRECO_VENDA, PR.PRECO_CUSTO AS PR_PRECO_CUSTO";
    std::string juncoes;
    std::string ordem = " ORDER BY PR.DESCRICAO";
    if (modo_ == IdentificacaoTabela::Referencia) {
        colunas += ", PR.REFERENCIA AS PR_REFERENCIA";
    } else if (modo_ == IdentificacaoTabela::CodigoBarra) {
        colunas += ", I.CODIGO_BARRA AS I_CODIGO_BARRA";
        // An outer join, so a product without a barcode is still imported, under its own code.
        juncoes = " LEFT OUTER JOIN CAD_IT_PRODUTO_CODIGO_BARRA I ON(I.EMPRESA = PR.EMPRESA AND I.PRODUTO = PR.CADASTRO)";
        // A product with barcodes at SEQ 1 and 2 arrives as two rows; this order puts SEQ 1 first,
        // so that barcode is kept and the second row is skipped.
        ordem = " ORDER BY PR.DESCRICAO, PR.CADASTRO, I.SEQ";
    }
    // Subgroup, group and supplier lend no column to the result; they are joined so that the
    // condition can refer to them. The condition follows the joins directly and so has to bring
    // its own WHERE when it is not empty.
    db::Statement st(dm->Firebird, "SELECT " + colunas + " FROM CAD_PRODUTO PR" + juncoes +
                                       " LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON(SP.EMPRESA = PR.EMPRESA AND "
                                       "SP.CADASTRO = PR.SUBGRUPO_PRODUTO)"
                                       " LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON(GP.EMPRESA = SP.EMPRESA AND "
                                       "GP.CADASTRO = SP.GRUPO_PRODUTO)"
                                       " LEFT OUTER JOIN CAD_PESSOA F ON(F.CADASTRO = PR.FORNECEDOR)" +
                                       condicao + ordem);
    for (const auto& [nome, valor] : valores) {
        // A value whose name does not occur in the final text is passed over rather than set on a
        // parameter that is not there.
        if (st.hasParam(nome)) {
            st.param(nome) = valor;
        }
    }
    st.execute();
    while (st.next()) {
        const int codigo = st.fieldByName("PR_CADASTRO").asInteger();
        if (!presentes.insert(codigo).second) {
            continue;  // already in the table, or a further barcode of a product taken
        }
        // The product code is the fallback for a blank reference or barcode, so an imported row
        // always has an identification.
        QString identificacao = QString::number(codigo);
        if (modo_ == IdentificacaoTabela::Referencia && !st.fieldByName("PR_REFERENCIA").asString().trimmed().isEmpty()) {
            identificacao = st.fieldByName("PR_REFERENCIA").asString().trimmed();
        } else if (modo_ == IdentificacaoTabela::CodigoBarra &&
                   !st.fieldByName("I_CODIGO_BARRA").asString().trimmed().isEmpty()) {
            identificacao = st.fieldByName("I_CODIGO_BARRA").asString().trimmed();
        }
        // Appending runs onNewRecord, which numbers the row, so it has to come before preencheItem
        // writes the product's data and price.
        itens.append();
        Produto p;
        p.codigo = codigo;
        p.descricao = st.fieldByName("PR_DESCRICAO").asString();
        p.unidade = st.fieldByName("PR_UNIDADE").asString();
        p.preco_venda = st.fieldByName("PR_PRECO_VENDA").asDouble();
        p.preco_custo = st.fieldByName("PR_PRECO_CUSTO").asDouble();
        preencheItem(itens, p, identificacao);
        itens.post();
    }
}

// --- keys ---------------------------------------------------------------------------------------

bool Tfrmmov_tabela_preco_venda::eventFilter(QObject* alvo, QEvent* evento) {
    auto* edt = static_cast<QLineEdit*>(controle(QStringLiteral("edtnumero")));
    if (alvo == edt && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F4 && static_cast<QKeyEvent*>(evento)->modifiers() == Qt::NoModifier) {
        executa([this] { sbconsultaClick(); });
        // Reports F4 as handled, so the field itself does not receive it.
        return true;
    }
    if (alvo == edt && evento->type() == QEvent::FocusOut && isVisible() && edt->isModified()) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // Another number typed over unsaved changes drops them only when the user agrees.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason &&
            (QStringLiteral("0") + edt->text().trimmed()).toInt() != registro().numero()) {
            if (!podeDescartar()) {
                // On refusal the old number returns and the modified mark is cleared, so the base
                // class, which still gets the event, finds no new number to open.
                edt->setText(registro().numero() > 0 ? QString::number(registro().numero()) : QString());
                edt->setModified(false);
            }
        }
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

// Builds the window for the screen registry, which calls it with the parent each time the screen
// is opened.
std::unique_ptr<QDialog> cria_mov_tabela_preco_venda(QWidget* pai) {
    return std::make_unique<Tfrmmov_tabela_preco_venda>(pai);
}

void registra_telas_tabela_preco() {
    registerScreen(tpv(kTelaTabela), tpv(kTituloTabela), cria_mov_tabela_preco_venda);
}

}  // namespace zx::produtos
