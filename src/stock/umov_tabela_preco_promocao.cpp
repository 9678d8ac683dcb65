/*
 * Keeps numbered promotion price tables: a header with a description and a period, and items that
 * pair a product with its promotion price. The typed text of an item goes through
 * digitaIdentificacao or digitaPreco, which fill the other fields of the row, and antesPostarItem
 * then checks the row before it is posted. The afterPost handler drops rows without a product and,
 * when the header asks for it, adds the other products of the same line under the
 * importando_linha_ flag. Once a table is stored, aposGravar offers to copy its prices and period
 * into CAD_PRODUTO and then goes on to the labels and the list. The printouts reopen the table by
 * number, so they show what is in the database. How a product is identified is settled once, at
 * construction, in modo_.
 */
#include "stock/umov_tabela_preco_promocao.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/teclas_cadastro.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "forms/relatorio.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/numero_editado.h"
#include "purchasing/calculo_preco_venda_compra.h"
#include "registrations/produtos/tabela_preco.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace zx::estoque {
namespace {

const char* const kTelaPromocao = "frmmov_tabela_preco_promocao";
const char* const kTituloPromocao = "Tabela de Preço de Promoção dos Produtos";
const char* const kPromocaoInexistente = "Nº da Tabela de Preço de Promoção não Informado ou Inexistente. Verifique...";

// The literals here hold accented Portuguese text, so they are decoded explicitly as UTF-8.
QString tpp(const char* s) {
    return QString::fromUtf8(s);
}

// Builds the description the base window works from: tables, queries, header fields and the item
// grid. The mode decides only the first grid column; the two callbacks are attached to that same
// column.
forms::DeclaracaoJanelaMovimento declaracao_promocao(IdentificacaoPromocao modo, const std::function<void()>& consulta,
                                            const std::function<void()>& cadastro) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = tpp(kTelaPromocao);
    d.registro.tabela = "MOV_TABELA_PRECO_PROMOCAO";
    d.registro.detalhes = {"MOV_IT_TABELA_PRECO_PROMOCAO"};
    // The outer join keeps an item in view even when its product no longer exists. The joined
    // columns do more than show text: LINHA_PRODUTO drives the import of a whole line, and
    // DESCRICAO_PRODUTO feeds the deletion question and the labels.
    d.registro.sql_detalhes = {R"sql(SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA, I.PRECO_CUSTO,
  I.PRECO_VENDA, I.PRECO_PROMOCAO, I.PERCENTUAL_LUCRO, I.PERCENTUAL_REAJUSTE,
  PR.DESCRICAO AS DESCRICAO_PRODUTO, PR.UNIDADE AS UNIDADE_PRODUTO, PR.LINHA_PRODUTO
FROM MOV_IT_TABELA_PRECO_PROMOCAO I
LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO)
WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO
ORDER BY I.SEQ)sql"};
    d.registro.sql_cabecalho = R"sql(SELECT EMPRESA, NUMERO, EMISSAO, DESCRICAO, DATA_INICIAL_PRECO_PROMOCAO,
  DATA_FINAL_PRECO_PROMOCAO, IMPORTAR_PRODUTOS_MESMA_LINHA FROM MOV_TABELA_PRECO_PROMOCAO
WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql";
    d.registro.numero_gerador = true;
    d.titulo = tpp(kTituloPromocao);
    const QString data = QStringLiteral("##/##/####");
    d.cabecalho = {
        ui::check("cbimportar_produtos_mesma_linha", tpp("Importar Produtos da Mesma Linha"),
                  "IMPORTAR_PRODUTOS_MESMA_LINHA"),
        ui::edit("edtemissao", tpp("Data Emissão"), "EMISSAO", 90).comFormato({{}, {}, data}),
        ui::edit("edtdescricao", tpp("Descrição"), "DESCRICAO", 407).maiusculas().obrigatorio().maximo(100),
        ui::edit("edtdata_inicial", tpp("Promoção De"), "DATA_INICIAL_PRECO_PROMOCAO", 90).comFormato({{}, {}, data}),
        ui::edit("edtdata_final", tpp("Promoção Até"), "DATA_FINAL_PRECO_PROMOCAO", 90).comFormato({{}, {}, data}),
    };
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbtabela_preco_promocao");
    // Each mode adds exactly one column, so the identification stays at index 0 and the fixed
    // column indexes used further down hold in every mode.
    switch (modo) {
    case IdentificacaoPromocao::Referencia:
        g.colunas.push_back({"CODIGO_BARRA", tpp("Referência")});
        break;
    case IdentificacaoPromocao::CodigoBarra:
    case IdentificacaoPromocao::Grade:
        g.colunas.push_back({"CODIGO_BARRA", tpp("Código Barra")});
        break;
    case IdentificacaoPromocao::Produto:
        g.colunas.push_back({"PRODUTO", tpp("Produto")});
        break;
    }
    g.colunas.push_back({"DESCRICAO_PRODUTO", tpp("Descrição do Produto"), {}, true});
    g.colunas.push_back({"UNIDADE_PRODUTO", tpp("UN"), {}, true});
    g.colunas.push_back({"PRECO_CUSTO", tpp("Preço Custo"), QStringLiteral(",0.000"), true});
    g.colunas.push_back({"PRECO_VENDA", tpp("Preço Venda"), QStringLiteral(",0.00"), true});
    g.colunas.push_back({"PRECO_PROMOCAO", tpp("Promoção"), QStringLiteral(",0.00")});
    g.colunas.push_back({"PERCENTUAL_LUCRO", tpp("% Lucro"), QStringLiteral(",0.00")});
    g.colunas.push_back({"PERCENTUAL_REAJUSTE", tpp("% Reajuste"), QStringLiteral(",0.00")});
    g.consulta = {{0, consulta}};
    g.registro = {{0, cadastro}};
    // Indexes into the columns pushed above: 5 is the promotion price, 6 the profit and 7 the
    // adjustment. Inserting or moving a column means changing these and the jump below too.
    g.decimais = {5, 6, 7};
    // Columns 1 to 4 are filled from the product, so the cursor passes over them. Landing on 2
    // leads to 5, while 0 and 6 stay where they are.
    g.salto = [](int c) { return c >= 1 && c <= 4 ? 5 : c; };
    g.pergunta_exclusao = [](db::ClientDataSet& l) {
        return tpp("Desejas Realmente Excluir o Produto ") + l.fieldByName("DESCRICAO_PRODUTO").asString() +
               tpp(" da Tabela de Promoção ?");
    };
    d.grades = {g};
    d.item = tpp("Nº da Tabela de Preço de Promoção");
    d.pergunta_inclusao = tpp(
        "O Sistema Detectou que a Tabela de Preço de Promoção não foi Salvo.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = tpp(
        "O Sistema Detectou que os Dados da Tabela de Preço de Promoção foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

}  // namespace

// Defined here because the header only declares it. The cost and sale price are held as read from
// the database; preencheItem and the line import do the rounding.
struct Tfrmmov_tabela_preco_promocao::Produto {
    int codigo = 0;
    QString descricao, unidade;
    double custo = 0, venda = 0;
    int linha = 0;
};

using ProdutoPromocao = std::optional<Tfrmmov_tabela_preco_promocao::Produto>;

namespace {

// Looks up one product of the current company, with the caller giving the FROM and WHERE text.
// That text must alias CAD_PRODUTO as PR and use both :EMPRESA and :VALOR; when barra is passed it
// must also bring in a table aliased B, because the barcode column is then selected as a seventh
// field. No match gives nullopt and leaves barra untouched.
ProdutoPromocao le_produto_promocao(const char* onde, const db::Value& valor, QString* barra = nullptr) {
    db::Statement st(dm->Firebird, std::string(R"sql(SELECT FIRST 1 PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE,
  PR.PRECO_CUSTO, PR.PRECO_VENDA, PR.LINHA_PRODUTO)sql") +
                                       (barra ? ", B.CODIGO_BARRA" : "") + " FROM " + onde);
    st.param("EMPRESA") = empresa_atual;
    st.param("VALOR") = valor;
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    Tfrmmov_tabela_preco_promocao::Produto p;
    p.codigo = st.field(0).asInteger();
    p.descricao = st.field(1).asString();
    p.unidade = st.field(2).asString();
    p.custo = st.field(3).asDouble();
    p.venda = st.field(4).asDouble();
    p.linha = st.field(5).asInteger();
    if (barra) {
        *barra = st.field(6).asString();
    }
    return p;
}

// Finds a product by its numeric code, giving nullopt both for text that is no valid code and for
// a code the company does not have.
ProdutoPromocao produto_promocao_por_codigo(const QString& texto) {
    bool ok = false;
    // The leading zero turns blank text into 0, which the range check refuses, and makes a signed
    // entry unreadable: "-5" becomes "0-5". An ordinary code is unaffected, as "12" becomes "012"
    // and reads as 12.
    const qlonglong n = (QStringLiteral("0") + texto.trimmed()).toLongLong(&ok);
    // The upper limit is the largest 32-bit integer, so the narrowing cast below cannot change the
    // number.
    if (!ok || n < 1 || n > 2147483647) {
        return std::nullopt;
    }
    return le_produto_promocao("CAD_PRODUTO PR WHERE PR.EMPRESA = :EMPRESA AND PR.CADASTRO = :VALOR",
                      db::Value(static_cast<int>(n)));
}

// A barcode found on several rows resolves to the one with the lowest SEQ, since the lookup takes
// only the first row. The alias B is what lets le_produto_promocao return the stored barcode.
constexpr const char* kPromocaoPorBarra = R"sql(CAD_IT_PRODUTO_CODIGO_BARRA B
  JOIN CAD_PRODUTO PR ON (PR.EMPRESA = B.EMPRESA AND PR.CADASTRO = B.PRODUTO)
  WHERE B.EMPRESA = :EMPRESA AND B.CODIGO_BARRA = :VALOR ORDER BY B.SEQ)sql";

}  // namespace

// The reference parameter is tested first and wins over the company's barcode type. A type other
// than "Simples" or "Grade" falls back to the plain product code.
IdentificacaoPromocao identificacao_promocao() {
    if (verifica_parametro_empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA"))) {
        return IdentificacaoPromocao::Referencia;
    }
    const QString tipo = dm->qryempresa.fieldByName("TIPO_CODIGO_BARRAS").asString();
    if (tipo == QLatin1String("Simples")) {
        return IdentificacaoPromocao::CodigoBarra;
    }
    if (tipo == QLatin1String("Grade")) {
        return IdentificacaoPromocao::Grade;
    }
    return IdentificacaoPromocao::Produto;
}

// The comma expression makes carrega_dados_sessao run before the mode is read for the grid. Base
// classes are built before members, so modo_ is read after that as well and matches the column the
// grid was given.
Tfrmmov_tabela_preco_promocao::Tfrmmov_tabela_preco_promocao(QWidget* pai)
    : forms::JanelaMovimento(declaracao_promocao((carrega_dados_sessao(), identificacao_promocao()),
                                        [this] { consultaProduto(); },
                                        [this] {
                                            // The previous selection is cleared before the product
                                            // registration opens. On return, the global title and
                                            // the screen state are set back to this window, since
                                            // the other screen has been in use meanwhile.
                                            produto_selecionado = 0;
                                            abreTela(QStringLiteral("frmcad_produto"), this);
                                            titulo_tela_atual = windowTitle();
                                            restaura_tela(dm->Firebird, *this);
                                        }),
                             pai),
      modo_(identificacao_promocao()) {
    preparaItens();
    // The cast relies on the base window using a QVBoxLayout. The button row goes in just before
    // the last entry of that layout, so whatever the base placed at the bottom stays there.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* botoes = new QHBoxLayout;
    auto* etiquetas = botao("btnetiquetas", QStringLiteral("Etiquetas"));
    botoes->addWidget(etiquetas);
    auto* imprimir = botao("btnimprimir", QStringLiteral("Imprimir"));
    botoes->addWidget(imprimir);
    auto* excluir = botao("btnexcluir", QStringLiteral("Excluir"));
    botoes->addWidget(excluir);
    botoes->addStretch();
    layout->insertLayout(layout->count() - 1, botoes);
    // The clicks go through executa instead of calling the methods directly; the methods
    // themselves can end in an Abort.
    connect(etiquetas, &QPushButton::clicked, this, [this] { executa([this] { btnetiquetasClick(); }); });
    connect(imprimir, &QPushButton::clicked, this, [this] { executa([this] { btnimprimirClick(); }); });
    connect(excluir, &QPushButton::clicked, this, [this] { executa([this] { btnexcluirClick(); }); });
    defineTecla(Qt::Key_F2, [this] { trata_tecla_cadastro(Qt::Key_F2, 1, this, cabecalho()); });
    defineTecla(Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cabecalho()); }, Qt::ControlModifier);
}

Tfrmmov_tabela_preco_promocao::~Tfrmmov_tabela_preco_promocao() = default;

// Attaches the item rules to the dataset events. The handlers already present for new records and
// after posting are kept and run first; beforePost is simply replaced.
void Tfrmmov_tabela_preco_promocao::preparaItens() {
    auto& itens = registro().detalhe(0);
    // The field handlers are set on every opening, because the table is opened again for printing
    // and for other numbers. The entry field matches the grid's first column: PRODUTO in product
    // mode, CODIGO_BARRA in the other three.
    itens.afterOpen = [this](db::ClientDataSet& l) {
        const char* entrada = modo_ == IdentificacaoPromocao::Produto ? "PRODUTO" : "CODIGO_BARRA";
        l.fieldByName(entrada).onSetText = [this](db::Field&, const QString& t) { digitaIdentificacao(t); };
        for (const char* c : {"PRECO_PROMOCAO", "PERCENTUAL_LUCRO", "PERCENTUAL_REAJUSTE"}) {
            l.fieldByName(c).onSetText = [this, c](db::Field&, const QString& t) { digitaPreco(c, t); };
        }
    };
    itens.onNewRecord = [this, antes = itens.onNewRecord](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        // The sequence comes from the grid, and the amounts start at zero instead of null, so a
        // price typed before any product still has numbers to work with.
        l.fieldByName("SEQ").setValue(grade(0).proximaSequencia());
        for (const char* c : {"PRECO_CUSTO", "PRECO_VENDA", "PRECO_PROMOCAO", "PERCENTUAL_LUCRO", "PERCENTUAL_REAJUSTE"}) {
            l.fieldByName(c).setValue(0.0);
        }
    };
    itens.beforePost = [this](db::ClientDataSet&) { antesPostarItem(); };
    itens.afterPost = [this, depois = itens.afterPost](db::ClientDataSet& l) {
        if (depois) {
            depois(l);
        }
        // During an import this handler must stop here. Otherwise each row added by
        // importa_produtos_mesma_linha would start another import from inside the first.
        if (importando_linha_) {
            return;
        }
        // antesPostarItem sets PRODUTO to 0 when the row names no product, so a row left without
        // one is removed here right after posting, without a message.
        if (l.fieldByName("PRODUTO").asInteger() < 1) {
            l.deleteRecord();
            return;
        }
        // "2" means the box is ticked; novoRegistro starts it as "1". The price just posted is
        // passed on and becomes the price of every product the import adds.
        if (cabecalho().fieldByName("IMPORTAR_PRODUTOS_MESMA_LINHA").asString() == QLatin1String("2")) {
            importa_produtos_mesma_linha(l.fieldByName("PRECO_PROMOCAO").asFloat());
        }
    };
}

void Tfrmmov_tabela_preco_promocao::novoRegistro() {
    cabecalho().fieldByName("EMISSAO").setValue(QDate::currentDate());
    cabecalho().fieldByName("IMPORTAR_PRODUTOS_MESMA_LINHA").setValue(QStringLiteral("1"));
}

// The permission is read when the window is shown, not when it is built, and after the base class
// has done its own work.
void Tfrmmov_tabela_preco_promocao::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    controle(QStringLiteral("btnexcluir"))->setEnabled(permite_excluir_tela);
}

// Refuses the header by showing a message, moving the focus to the field at fault and throwing
// Abort. The checks run in order, so only the first problem is reported.
void Tfrmmov_tabela_preco_promocao::valida() {
    const auto data = [this](const char* coluna, const char* campo, const char* mensagem) {
        const db::Field& f = cabecalho().fieldByName(coluna);
        if (f.isNull() || !f.asDate().isValid()) {
            mostra_mensagem(tpp(mensagem));
            controle(QLatin1String(campo))->setFocus();
            throw Abort();
        }
    };
    data("EMISSAO", "edtemissao", "Data da Emissão não Informado ou Inválido. Verifique...");
    if (verifica_campo_nao_informado(cabecalho().fieldByName("DESCRICAO").asString(), tpp("Descrição da Promoção"))) {
        controle(QStringLiteral("edtdescricao"))->setFocus();
        throw Abort();
    }
    data("DATA_INICIAL_PRECO_PROMOCAO", "edtdata_inicial",
         "Data Inicial do Preço de Promoção não Informado ou Inválido. Verifique...");
    data("DATA_FINAL_PRECO_PROMOCAO", "edtdata_final",
         "Data Final do Preço de Promoção não Informado ou Inválido. Verifique...");
    // Both dates are known to be valid by now, so they can be compared. Equal dates pass, which
    // allows a promotion of a single day.
    if (cabecalho().fieldByName("DATA_FINAL_PRECO_PROMOCAO").asDate() <
        cabecalho().fieldByName("DATA_INICIAL_PRECO_PROMOCAO").asDate()) {
        mostra_mensagem(tpp("Data Inicial do Preço de Promoção é Maior que a Data Final do Preço de Promoção. "
                           "Verifique..."));
        controle(QStringLiteral("edtdata_inicial"))->setFocus();
        throw Abort();
    }
}

void Tfrmmov_tabela_preco_promocao::aposGravar() {
    // The printouts and the push follow the number stored, not the one the window proposed.
    const int numero = registro().numero();
    // The answer decides only the copy into the products. The labels and the list below follow
    // either way, whatever atualiza_produtos returned.
    if (mostra_confirmacao(tpp("Desejas Atualizar o Preço de Promoção dos Produtos ?"))) {
        atualiza_produtos(numero);
    }
    imprimeEtiquetas(numero);
    imprimeLista(numero);
}

// Loads the products named by the table into a client dataset, edits them in memory and applies
// them together at the end. Prices and period are read from the database, not from the window, so
// the table must already be stored.
bool Tfrmmov_tabela_preco_promocao::atualiza_produtos(int numero) {
    db::Provider prov(dm->Firebird, "CAD_PRODUTO");
    // EXISTS brings each product once, even if several items name it. CADASTRO is needed to locate
    // the row, and with DESCRICAO it names a refused product in the message.
    prov.setSql(R"sql(SELECT PR.EMPRESA, PR.CADASTRO, PR.DESCRICAO, PR.PRECO_PROMOCAO, PR.DATA_INICIAL_PRECO_PROMOCAO,
  PR.DATA_FINAL_PRECO_PROMOCAO, PR.UNIDADE_CALCULO, PR.PRECO_UNIDADE_CALCULO FROM CAD_PRODUTO PR
WHERE PR.EMPRESA = :EMPRESA AND EXISTS(SELECT 1 FROM MOV_IT_TABELA_PRECO_PROMOCAO I
  WHERE I.EMPRESA = PR.EMPRESA AND I.NUMERO = :NUMERO AND I.PRODUTO = PR.CADASTRO))sql");
    const int telaProduto = busca_codigo_tela(dm->Firebird, QStringLiteral("frmcad_produto"));
    // The products' audit rows are filed under the product registration's screen.
    prov.beforeUpdateRecord = [telaProduto](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
        // The screen code is a global that the history functions work under, so it is swapped only
        // around those calls and put back before the next record.
        const int propria = tela_sistema_atual;
        tela_sistema_atual = telaProduto;
        monta_historico_alteracoes(delta);
        grava_historico_sistema(QStringLiteral("CAD_PRODUTO"), static_cast<int>(kind));
        tela_sistema_atual = propria;
    };
    db::ClientDataSet produtos;
    produtos.setProvider(&prov);
    QString recusado;
    // Keeps the code and description of the refused product for the final message, because the
    // dataset is positioned on that product only while this handler runs.
    produtos.onReconcileError = [&recusado](db::ClientDataSet& ds, const db::Error& e, db::UpdateKind) {
        recusado = QStringLiteral("%1 - %2").arg(ds.fieldByName("CADASTRO").asInteger()).arg(
            ds.fieldByName("DESCRICAO").asString());
        trata_erro_banco(e, &dm->Firebird, QStringLiteral("CAD_PRODUTO"));
    };
    prov.param("EMPRESA") = empresa_atual;
    prov.param("NUMERO") = numero;
    db::Statement itens(dm->Firebird, R"sql(SELECT I.PRODUTO, I.PRECO_PROMOCAO FROM MOV_IT_TABELA_PRECO_PROMOCAO I
WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO ORDER BY I.SEQ)sql");
    itens.param("EMPRESA") = empresa_atual;
    itens.param("NUMERO") = numero;
    db::Statement cab(dm->Firebird, R"sql(SELECT DATA_INICIAL_PRECO_PROMOCAO, DATA_FINAL_PRECO_PROMOCAO
FROM MOV_TABELA_PRECO_PROMOCAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
    cab.param("EMPRESA") = empresa_atual;
    cab.param("NUMERO") = numero;
    cab.execute();
    // A number that is not stored ends here with false and no message, before the progress bar has
    // been started.
    if (!cab.next()) {
        return false;
    }
    const db::Value inicio = cab.field(0);
    const db::Value fim = cab.field(1);
    cab.close();

    inicia_barra_progresso(0, tpp("Atualizando os Preços. Aguarde..."));
    // Closes the progress bar and empties the shared registros_hash on every way out, including
    // the early return and an exception. It is declared after the bar starts, so the earlier
    // return does not finish a bar that was never shown.
    struct Fim {
        ~Fim() {
            registros_hash.clear();
            finaliza_barra_progresso();
        }
    } fimBarra;
    produtos.open();
    // Everything is fetched before the loop, so locate searches the full set of products.
    produtos.fetchAll();
    // The list is global, so entries left by another operation are dropped before this table's
    // products are added.
    registros_hash.clear();
    itens.execute();
    while (itens.next()) {
        const int codigo = itens.field(0).asInteger();
        if (!produtos.locate("CADASTRO", {db::Value(codigo)})) {
            continue;  // a product gone since the item was typed
        }
        produtos.edit();
        // The items are read in SEQ order, so if two named the same product the later price would
        // stay.
        produtos.fieldByName("PRECO_PROMOCAO").setValue(arredonda_valor(itens.field(1).asDouble(), 2));
        produtos.fieldByName("DATA_INICIAL_PRECO_PROMOCAO").setValue(inicio);
        produtos.fieldByName("DATA_FINAL_PRECO_PROMOCAO").setValue(fim);
        produtos.post();
        // Only products that were found and edited are listed, each by company and code, in step
        // with the changes about to be applied.
        registros_hash.push_back(registro_hash(QStringLiteral("CAD_PRODUTO"),
                                               {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                                {QStringLiteral("CADASTRO"), QString::number(codigo)}}));
    }
    itens.close();
    // With nothing to apply, for instance when every product of the table is gone, the result
    // still counts as success and no transaction is started.
    if (produtos.changeCount() == 0) {
        return true;
    }
    // One transaction for the whole table: a refused product leaves every product as it was.
    EtapasGravacao etapas;
    // The check runs before the updates are applied, and the new hashes are written after them but
    // before the commit, so that they stand or fall together with the prices.
    etapas.antesAplicar = [](std::size_t) { verifica_hash_registros(dm->Firebird); };
    etapas.antesConfirmar = [] { grava_hash_registros(dm->Firebird); };
    if (salva_alteracoes(dm->Firebird, {&produtos}, RepeticaoGravacao{}, etapas)) {
        return true;
    }
    mostra_mensagem(tpp("Nenhum Preço de Promoção foi Atualizado. O Produto ") + recusado +
                    tpp(" foi Recusado pelo Banco de Dados. Verifique..."));
    return false;
}

// --- items ------------------------------------------------------------------------------------

void Tfrmmov_tabela_preco_promocao::preencheItem(const ProdutoPromocao& p, const QString& identificacao) {
    auto& item = registro().detalhe(0);
    item.fieldByName("PRODUTO").setValue(p ? db::Value(p->codigo) : db::Value());
    item.fieldByName("CODIGO_BARRA").setValue(p ? db::Value(identificacao) : db::Value());
    item.fieldByName("DESCRICAO_PRODUTO").setValue(p ? db::Value(p->descricao) : db::Value());
    item.fieldByName("UNIDADE_PRODUTO").setValue(p ? db::Value(p->unidade) : db::Value());
    item.fieldByName("LINHA_PRODUTO").setValue(p ? db::Value(p->linha) : db::Value());
    // Cost is kept to three decimals and sale price to two, like the grid's formats. The line
    // import rounds the same way before working out its percentages.
    item.fieldByName("PRECO_CUSTO").setValue(p ? arredonda_valor(p->custo, 3) : 0.0);
    item.fieldByName("PRECO_VENDA").setValue(p ? arredonda_valor(p->venda, 2) : 0.0);
}

// Turns the typed text into a product according to the mode and fills the item with it. When
// nothing matches, preencheItem clears the product, and such a row is removed once it is posted.
void Tfrmmov_tabela_preco_promocao::digitaIdentificacao(const QString& digitado) {
    ProdutoPromocao p;
    QString identificacao;
    switch (modo_) {
    case IdentificacaoPromocao::Produto:
        p = produto_promocao_por_codigo(digitado);
        // The stored text is rebuilt from the code found, so "007" is kept as "7".
        identificacao = p ? QString::number(p->codigo) : QString();
        break;
    case IdentificacaoPromocao::Referencia:
        // The reference is searched in upper case. If there is none, the text is tried as a
        // product code, and the item then keeps it as typed, only trimmed.
        identificacao = ui::maiusculasCodigoPagina(digitado.trimmed());
        p = le_produto_promocao("CAD_PRODUTO PR WHERE PR.EMPRESA = :EMPRESA AND PR.REFERENCIA = :VALOR",
                       db::Value(identificacao));
        if (!p) {
            identificacao = digitado.trimmed();
            p = produto_promocao_por_codigo(digitado);
        }
        break;
    case IdentificacaoPromocao::CodigoBarra:
        // The barcode is padded with zeros to 13 digits before the search: "789" is looked up as
        // "0000000000789". If that fails, the unpadded text is tried as product code 789, and the
        // item keeps "789".
        identificacao = completa_zeros_esquerda(digitado.trimmed(), 13);
        p = le_produto_promocao(kPromocaoPorBarra, db::Value(identificacao));
        if (!p) {
            identificacao = digitado.trimmed();
            p = produto_promocao_por_codigo(digitado);
        }
        break;
    case IdentificacaoPromocao::Grade:
        // A grade barcode only names its product; nothing else stands for one here.
        identificacao = digitado.trimmed();
        p = le_produto_promocao(kPromocaoPorBarra, db::Value(identificacao));
        break;
    }
    preencheItem(p, identificacao);
}

// Keeps promotion price, profit over cost and adjustment over the sale price in agreement,
// whichever of the three was typed. The price is settled first and the other percentages follow
// from it.
void Tfrmmov_tabela_preco_promocao::digitaPreco(const std::string& coluna, const QString& digitado) {
    // A discount is typed negative: no "0" in front of the sign. A cell left as it was changes
    // nothing.
    auto& item = registro().detalhe(0);
    const ui::NumeroEditado lido = ui::numeroDaCelula(item.fieldByName(coluna), digitado, 2);
    if (!lido.alterado) {
        return;
    }
    if (!lido.lido) {
        mostra_mensagem(QStringLiteral("'%1' não é um Valor Válido.").arg(digitado));
        return;  // the field keeps its value
    }
    const double valor = *lido.valor;
    const double custo = item.fieldByName("PRECO_CUSTO").asFloat();
    const double venda = item.fieldByName("PRECO_VENDA").asFloat();
    double promocao = 0;
    if (coluna == "PRECO_PROMOCAO") {
        promocao = valor;
        item.fieldByName("PERCENTUAL_LUCRO").setValue(compras::lucro_sobre_custo(promocao, custo));
    } else if (coluna == "PERCENTUAL_LUCRO") {
        // With a cost of 10.00, a profit of 50 gives 50 / 100 * 10 + 10 = 15.00. The percentage is
        // stored as typed, not worked out again from the rounded price.
        promocao = arredonda_valor(valor / 100 * custo + custo, 2);
        item.fieldByName("PERCENTUAL_LUCRO").setValue(valor);
    } else {
        // The adjustment is taken on the sale price and may be negative: -25 on 20.00 gives -25 /
        // 100 * 20 + 20 = 15.00.
        promocao = arredonda_valor(valor / 100 * venda + venda, 2);
        item.fieldByName("PERCENTUAL_REAJUSTE").setValue(valor);
        item.fieldByName("PERCENTUAL_LUCRO").setValue(compras::lucro_sobre_custo(promocao, custo));
    }
    item.fieldByName("PRECO_PROMOCAO").setValue(promocao);
    // A typed adjustment was already stored above. Recalculating it from the rounded price could
    // change the figure the user has just entered.
    if (coluna != "PERCENTUAL_REAJUSTE") {
        item.fieldByName("PERCENTUAL_REAJUSTE").setValue(compras::reajuste_sobre_anterior(promocao, venda));
    }
}

// Last check before an item is posted: it needs a promotion price above zero and a product that is
// not yet in the table. Imported rows skip it, because the import has already left out repeated
// products and uses the price of a row that passed.
void Tfrmmov_tabela_preco_promocao::antesPostarItem() {
    if (importando_linha_) {
        return;
    }
    auto& item = registro().detalhe(0);
    const ProdutoPromocao p = produto_promocao_por_codigo(item.fieldByName("PRODUTO").asString());
    if (p) {
        if (!(item.fieldByName("PRECO_PROMOCAO").asFloat() > 0)) {
            mostra_mensagem(tpp("Preço de Promoção do Produto não Informado ou Inválido. Verifique..."));
            throw Abort();
        }
        db::ClientDataSet outros;
        // The search for a repeated product runs on a cloned cursor, so the row being edited stays
        // current. Its own SEQ is excluded, otherwise editing an existing item would report
        // itself.
        outros.cloneCursor(item);
        const int seq = item.fieldByName("SEQ").asInteger();
        for (outros.first(); !outros.eof(); outros.next()) {
            if (outros.fieldByName("PRODUTO").asInteger() == p->codigo && outros.fieldByName("SEQ").asInteger() != seq) {
                mostra_mensagem(tpp("O Produto ") + p->descricao + tpp(" já se Encontra Lançado. Verifique..."));
                // A repeated product discards the edit altogether, while a missing price, above,
                // leaves the row open for correction.
                item.cancel();
                throw Abort();
            }
        }
    } else {
        // Zero marks a row without a valid product. The post goes ahead, and the afterPost handler
        // then deletes the row.
        item.fieldByName("PRODUTO").setValue(0);
    }
    if (registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado) {
        bloqueiaRegistro();
    }
}

// Adds the products of the current item's line that are not yet in the table, all at the given
// price, with percentages worked out from each one's own cost and sale price. It runs from
// afterPost, so the row that started it is already posted.
void Tfrmmov_tabela_preco_promocao::importa_produtos_mesma_linha(double preco) {
    auto& itens = registro().detalhe(0);
    // Read before anything is appended, because append moves the current record away from the row
    // that started the import.
    const int linha = itens.fieldByName("LINHA_PRODUTO").asInteger();
    if (linha < 1) {
        return;
    }
    // Clears the flag even when a post throws. If it stayed set, later items would skip both their
    // checks and the removal of rows without a product.
    struct Fim {
        Tfrmmov_tabela_preco_promocao* j;
        ~Fim() { j->importando_linha_ = false; }
    } fim{this};
    importando_linha_ = true;
    std::set<int> presentes;
    {
        db::ClientDataSet c;
        c.cloneCursor(itens);
        for (c.first(); !c.eof(); c.next()) {
            presentes.insert(c.fieldByName("PRODUTO").asInteger());
        }
    }
    // The text shown for each product follows the mode: its code, its reference or its first
    // barcode by SEQ. Only fixed SQL fragments are joined here; the values go in as parameters.
    std::string identificacao = "CAST(PR.CADASTRO AS VARCHAR(25))";
    if (modo_ == IdentificacaoPromocao::Referencia) {
        identificacao = "PR.REFERENCIA";
    } else if (modo_ != IdentificacaoPromocao::Produto) {
        identificacao = R"sql((SELECT FIRST 1 B.CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA B
  WHERE B.EMPRESA = PR.EMPRESA AND B.PRODUTO = PR.CADASTRO ORDER BY B.SEQ))sql";
    }
    db::Statement st(dm->Firebird, "SELECT PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE, PR.PRECO_CUSTO, PR.PRECO_VENDA, " +
                                       identificacao +
                                       " FROM CAD_PRODUTO PR WHERE PR.EMPRESA = :EMPRESA AND PR.LINHA_PRODUTO = :LINHA"
                                       " ORDER BY PR.CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("LINHA") = linha;
    st.execute();
    preco = arredonda_valor(preco, 2);
    while (st.next()) {
        Produto p;
        p.codigo = st.field(0).asInteger();
        // insert reports false for a product already in the table, including the one that started
        // the import, so existing items keep their own prices.
        if (!presentes.insert(p.codigo).second) {
            continue;
        }
        p.descricao = st.field(1).asString();
        p.unidade = st.field(2).asString();
        p.custo = st.field(3).asDouble();
        p.venda = st.field(4).asDouble();
        p.linha = linha;
        QString texto = st.field(5).asString().trimmed();
        // A product without a reference or barcode is identified by its code, the same text
        // digitaIdentificacao keeps when it falls back to the code.
        if (texto.isEmpty()) {
            texto = QString::number(p.codigo);
        }
        itens.append();
        preencheItem(p, texto);
        itens.fieldByName("PRECO_PROMOCAO").setValue(preco);
        itens.fieldByName("PERCENTUAL_LUCRO").setValue(compras::lucro_sobre_custo(preco, arredonda_valor(p.custo, 3)));
        itens.fieldByName("PERCENTUAL_REAJUSTE").setValue(compras::reajuste_sobre_anterior(preco, arredonda_valor(p.venda, 2)));
        itens.post();
    }
}

// Fills the item from the product search. A result below 1 means nothing was chosen, and the item
// stays as it was.
void Tfrmmov_tabela_preco_promocao::consultaProduto() {
    const int codigo = produtos::consulta_produto_item(this, registro().detalhe(0));
    if (codigo < 1) {
        return;
    }
    if (modo_ == IdentificacaoPromocao::Grade) {
        QString barra;
        // In grade mode the barcode returned in the global texto_retorno is looked up again, and
        // the item takes the barcode as stored. If it is not found, the item is cleared.
        const ProdutoPromocao p = le_produto_promocao(kPromocaoPorBarra, db::Value(texto_retorno.trimmed()), &barra);
        preencheItem(p, barra);
        return;
    }
    const ProdutoPromocao p = produto_promocao_por_codigo(QString::number(codigo));
    preencheItem(p, texto_retorno.trimmed().isEmpty() ? QString::number(codigo) : texto_retorno.trimmed());
}

// --- printouts and deletion ----------------------------------------------------------------------

bool Tfrmmov_tabela_preco_promocao::abreGravada(int numero) {
    return numero > 0 && registro().abre({db::Value(empresa_atual), db::Value(numero)});
}

void Tfrmmov_tabela_preco_promocao::btnimprimirClick() {
    // Unless the record is in the stored state the number becomes 0, so imprimeLista shows its
    // message and clears the window instead of printing.
    const int numero = registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado ? registro().numero() : 0;
    imprimeLista(numero);
}

void Tfrmmov_tabela_preco_promocao::btnetiquetasClick() {
    const int numero = registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado ? registro().numero() : 0;
    imprimeEtiquetas(numero);
}

void Tfrmmov_tabela_preco_promocao::imprimeLista(int numero) {
    if (!abreGravada(numero)) {
        mostra_mensagem(tpp(kPromocaoInexistente));
        btnlimparClick();
        return;
    }
    auto& cab = cabecalho();
    const QString identificacao =
        modo_ == IdentificacaoPromocao::Referencia ? tpp("Referência") : tpp("Código Barra");
    produtos::imprime_lista_tabela_preco(
        this, registro().detalhe(0),
        {{tpp("Produto"), "PRODUTO", 50, report::Align::Right},
         {identificacao, "CODIGO_BARRA", 95},
         {tpp("Descrição do Produto"), "DESCRICAO_PRODUTO", 300},
         {tpp("UN"), "UNIDADE_PRODUTO", 25},
         {tpp("Preço Promoção"), "PRECO_PROMOCAO", 80, report::Align::Right, QStringLiteral(",0.00")}},
        [&] {
            titulo_relatorio = tpp("Lista da Alteração do Preço de Promoção dos Produtos");
            rotulos_filtro_relatorio = tpp("Número ==>\rData Promoção ==>\r");
            complemento_filtro_relatorio = QString::number(numero) + QStringLiteral("\r \r");
            valores_filtro_relatorio =
                QStringLiteral(" - ") + cab.fieldByName("DESCRICAO").asString() + QStringLiteral("\r ") +
                cab.fieldByName("DATA_INICIAL_PRECO_PROMOCAO").asDate().toString(QStringLiteral("dd/MM/yyyy")) +
                tpp(" à ") +
                cab.fieldByName("DATA_FINAL_PRECO_PROMOCAO").asDate().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral("\r");
        });
}

// The table is reopened first, and only then come the question and the choice of label model.
// Declining either one ends the method quietly.
void Tfrmmov_tabela_preco_promocao::imprimeEtiquetas(int numero) {
    if (!abreGravada(numero)) {
        mostra_mensagem(tpp(kPromocaoInexistente));
        btnlimparClick();
        return;
    }
    if (!mostra_confirmacao(tpp("Desejas Imprimir as Etiquetas dos Produtos ?"))) {
        return;
    }
    if (!seleciona_modelo_etiqueta(this)) {
        return;
    }
    // Set again after the model dialog and before printing, so that the global title is this
    // window's.
    titulo_tela_atual = windowTitle();
    std::vector<EtiquetaProduto> etiquetas;
    auto& itens = registro().detalhe(0);
    // Walks the item dataset itself, not a clone, so the grid's current row moves along and is put
    // on the first item afterwards. Each item gives one entry, carrying the promotion price and
    // not the sale price.
    for (itens.first(); !itens.eof(); itens.next()) {
        EtiquetaProduto e;
        e.produto = itens.fieldByName("PRODUTO").asInteger();
        e.codigo_barra = itens.fieldByName("CODIGO_BARRA").asString();
        e.descricao = itens.fieldByName("DESCRICAO_PRODUTO").asString();
        e.preco = itens.fieldByName("PRECO_PROMOCAO").asFloat();
        etiquetas.push_back(e);
    }
    itens.first();
    imprime_etiquetas_produto(etiquetas);
}

// The method is public and can be called without the button, so it tests again the permission that
// showEvent used to enable it.
void Tfrmmov_tabela_preco_promocao::btnexcluirClick() {
    // The products keep the promotion a pushed table gave them.
    if (permite_excluir_tela) {
        exclui_gravado(tpp("Desejas Realmente Excluir a Tabela de Preço de Promoção"), "DESCRICAO",
                       tpp("Tabela de Preço de Promoção"));
    }
}

// The caller owns the window through the returned pointer, even when pai is also given as its
// parent.
std::unique_ptr<QDialog> cria_mov_tabela_preco_promocao(QWidget* pai) {
    return std::make_unique<Tfrmmov_tabela_preco_promocao>(pai);
}

// Uses the same screen name as the window's declaration, so the two must change together.
void registra_tabela_preco_promocao() {
    registerScreen(tpp(kTelaPromocao), tpp(kTituloPromocao), cria_mov_tabela_preco_promocao);
}

}  // namespace zx::estoque
