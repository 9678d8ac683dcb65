// "Emissão das Etiquetas dos Produtos": products typed, looked up, handed over or brought in
// from a purchase invoice, with a number of labels each, printed on a built-in layout or
// through the report library's label routine, or written to a PDF.

#include "printing/umov_emissao_etiqueta_produto.h"

#include "app/preco_venda.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/codigo_barras.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/report/pdf_output.h"
#include "platform/report/printer_output.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "printing/etiquetas_produto_layouts.h"
#include "printing/janela_etiquetas.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace zx::printing {
namespace etiqueta_produto {

// Collects product rows in the list tbtemp_ and turns them into printed labels or a PDF. Typed
// text, lookup answers and invoice items go through le_produto, which reads one product and works
// out its price; delivered rows are copied as they come. prepara must run before any typing or
// lookup, because it sets modo_, which decides the grid's first column and the query a text goes
// to. The buttons then walk the list and build one entry per label for the built-in layouts, or
// one entry per row with its count for the library routine. Globals carry the invoice number,
// lookup answers, label model and port.
const char* const kTela = "frmmov_emissao_etiqueta_produto";
const char* const kTitulo = "Emissão das Etiquetas dos Produtos";
const QString kBrisamo = QStringLiteral("ETIQUETA BRISAMO 1 COLUNA");

using Tipo = db::ColumnInfo::Type;

// How the first column is typed, from the company's switches.
enum class Modo { Referencia, Simples, Grade, Produto };

// The reference switch is asked first and wins over the barcode type: with it on, a company whose
// TIPO_CODIGO_BARRAS is "Grade" still gets Referencia. The two texts are compared in their exact
// case, and any other value falls to Produto.
Modo modo_empresa() {
    if (verifica_parametro_empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA"))) {
        return Modo::Referencia;
    }
    const QString tipo = dm->qryempresa.fieldByName("TIPO_CODIGO_BARRAS").asString();
    if (tipo == QLatin1String("Simples")) {
        return Modo::Simples;
    }
    return tipo == QLatin1String("Grade") ? Modo::Grade : Modo::Produto;
}

// The product with its location's description, by code.
const char* const kProduto =
    R"sql(SELECT P.CADASTRO PRODUTO, P.DESCRICAO, P.UNIDADE, P.PRECO_VENDA, P.PRECO_PROMOCAO,
P.DATA_INICIAL_PRECO_PROMOCAO, P.DATA_FINAL_PRECO_PROMOCAO, L.DESCRICAO LOCALIZACAO_PRODUTO
FROM CAD_PRODUTO P
LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO L ON (L.EMPRESA = P.EMPRESA AND L.CADASTRO = P.LOCALIZACAO_PRODUTO)
WHERE P.EMPRESA = :EMPRESA
AND P.CADASTRO = :CADASTRO)sql";
// A barcode row with its size and colour and its product.
const char* const kCodigoBarra =
    R"sql(SELECT I.PRODUTO, I.CODIGO_BARRA, I.REFERENCIA REFERENCIA_GRADE_PRODUTO,
I.TAMANHO TAMANHO_GRADE_PRODUTO, I.COR COR_GRADE_PRODUTO, P.DESCRICAO, P.UNIDADE, P.PRECO_VENDA, P.PRECO_PROMOCAO,
P.DATA_INICIAL_PRECO_PROMOCAO, P.DATA_FINAL_PRECO_PROMOCAO, L.DESCRICAO LOCALIZACAO_PRODUTO
FROM CAD_IT_PRODUTO_CODIGO_BARRA I
LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)
LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO L ON (L.EMPRESA = P.EMPRESA AND L.CADASTRO = P.LOCALIZACAO_PRODUTO)
WHERE I.EMPRESA = :EMPRESA
AND I.CODIGO_BARRA = :CODIGO_BARRA)sql";
// The product of a reference, with any one of its barcodes.
const char* const kReferencia =
    R"sql(SELECT FIRST 1 I.CODIGO_BARRA CODIGO_BARRA, P.CADASTRO PRODUTO, P.DESCRICAO,
P.UNIDADE, P.PRECO_VENDA, P.PRECO_PROMOCAO, P.DATA_INICIAL_PRECO_PROMOCAO, P.DATA_FINAL_PRECO_PROMOCAO,
L.DESCRICAO LOCALIZACAO_PRODUTO
FROM CAD_PRODUTO P
LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO L ON (L.EMPRESA = P.EMPRESA AND L.CADASTRO = P.LOCALIZACAO_PRODUTO)
LEFT OUTER JOIN CAD_IT_PRODUTO_CODIGO_BARRA I ON (I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO)
WHERE P.EMPRESA = :EMPRESA
AND P.REFERENCIA = :REFERENCIA)sql";

// A product found by one of the lookups, with the price its label shows.
struct ProdutoEtiqueta {
    int produto = 0;
    QString codigo_barra, descricao, unidade, localizacao, referencia, tamanho, cor;
    double preco = 0.0;
};

QString texto(const db::Value& v) {
    return v.isNull() ? QString() : v.asString();
}

// The row's product, or nothing; `parametro` and `valor` pick it. The grade columns and the
// barcode come only from the queries that have them.
std::optional<ProdutoEtiqueta> le_produto(const char* sql, const char* parametro,
                                          const db::Value& valor) {
    // One reader serves the three queries because they share the EMPRESA parameter and the
    // product, price and location columns. `parametro` must name the query's other parameter:
    // CADASTRO for kProduto, CODIGO_BARRA for kCodigoBarra, REFERENCIA for kReferencia.
    db::Statement st(dm->Firebird, sql);
    st.param("EMPRESA") = empresa_atual;
    st.param(parametro) = valor;
    st.execute();
    if (!st.next() || st.fieldByName("PRODUTO").isNull()) {
        return std::nullopt;
    }
    ProdutoEtiqueta p;
    p.produto = st.fieldByName("PRODUTO").asInteger();
    p.descricao = texto(st.fieldByName("DESCRICAO"));
    p.unidade = texto(st.fieldByName("UNIDADE"));
    p.localizacao = texto(st.fieldByName("LOCALIZACAO_PRODUTO"));
    // This compares addresses, not query texts, so callers have to pass the constants themselves.
    // A copy of kProduto's text would count as a query with barcodes, and the code would ask for a
    // CODIGO_BARRA column that it does not select.
    const bool barras = sql != kProduto;
    if (barras) {
        p.codigo_barra = texto(st.fieldByName("CODIGO_BARRA"));
    }
    if (sql == kCodigoBarra) {
        p.referencia = texto(st.fieldByName("REFERENCIA_GRADE_PRODUTO"));
        p.tamanho = texto(st.fieldByName("TAMANHO_GRADE_PRODUTO"));
        p.cor = texto(st.fieldByName("COR_GRADE_PRODUTO"));
    }
    // The price routine takes the promotion dates as texts, so a null date goes in as an empty
    // one.
    const auto data = [&st](const char* c) {
        const db::Value& v = st.fieldByName(c);
        return v.isNull() ? QString() : ui::formataData(v.asDate());
    };
    // The price a sale would charge today: the dated promotion only when the company sells by it.
    p.preco = arredonda_valor(
        calcula_preco_venda_produto(
            p.produto, p.codigo_barra, p.descricao, 0, st.fieldByName("PRECO_VENDA").asDouble(),
            st.fieldByName("PRECO_PROMOCAO").asDouble(), data("DATA_INICIAL_PRECO_PROMOCAO"),
            data("DATA_FINAL_PRECO_PROMOCAO"), QStringLiteral("1")),
        2);
    return p;
}

// The leading zero makes an empty text read as 0 instead of failing, and toInt works in base 10,
// so "12" becomes "012" and still gives 12. A sign no longer parses, since "-5" becomes "0-5";
// like letters or a number too big for int, it returns nothing without a query.
std::optional<ProdutoEtiqueta> produto_codigo(const QString& typed) {
    bool ok = false;
    const int codigo = (QStringLiteral("0") + typed.trimmed()).toInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return le_produto(kProduto, "CADASTRO", codigo);
}

// Labels a quantity brings: a whole number as it is; a fraction (a purchase in kilos) one.
int etiquetas_da_quantidade(double quantidade) {
    // 2.5 gives 1 label, 12 gives 12 and 0 stays 0. The ceiling turns 3000000 into 1000000 and
    // keeps a huge quantity from overflowing the conversion to int.
    if (quantidade != std::floor(quantidade)) {
        return 1;
    }
    return quantidade > 1e6 ? 1000000 : static_cast<int>(quantidade);
}

// The base class supplies the list, the grid and the common emission steps; this class adds the
// product columns, the way typed text becomes a product and the choice of output. setValue and
// setAsString do not run onSetText, which is why the handlers can write the very fields they serve
// without calling themselves.
class Tfrmmov_emissao_etiqueta_produto : public JanelaEtiquetas {
public:
    // The handlers are attached after criaLista because they are looked up in tbtemp_. Reference,
    // size and colour are declared in every mode, though only Grade shows them, so poeProduto and
    // limpaProduto can write them without asking modo_.
    explicit Tfrmmov_emissao_etiqueta_produto(QWidget* pai)
        : JanelaEtiquetas(pai, kTela, QString::fromUtf8(kTitulo), "dbproduto") {
        campo("PRODUTO", Tipo::Integer);
        campo("CODIGO_BARRA", Tipo::String, 25);
        campo("DESCRICAO_PRODUTO", Tipo::String, 120);
        campo("UNIDADE_PRODUTO", Tipo::String, 3);
        campo("REFERENCIA_GRADE_PRODUTO", Tipo::String, 50);
        campo("TAMANHO_GRADE_PRODUTO", Tipo::String, 10);
        campo("COR_GRADE_PRODUTO", Tipo::String, 25);
        campoEtiquetas();
        campo("PRECO_VENDA", Tipo::Float);
        campo("LOCALIZACAO_PRODUTO", Tipo::String, 50);
        criaLista();
        tbtemp_.fieldByName("DESCRICAO_PRODUTO").onSetText = [](db::Field& f, const QString& t) {
            f.setAsString(t.toUpper());
        };
        tbtemp_.fieldByName("PRODUTO").onSetText = [this](db::Field&, const QString& t) {
            digitaProduto(t);
        };
        tbtemp_.fieldByName("CODIGO_BARRA").onSetText = [this](db::Field&, const QString& t) {
            digitaCodigo(t);
        };
        defineRegraLinha(
            {"CAD_PRODUTO", true, "PRODUTO", "DESCRICAO_PRODUTO",
             QStringLiteral("Descrição do Produto não Informado. Verifique..."),
             QStringLiteral(
                 "Quantidade de Etiquetas do Produto não Informado ou Inválido. Verifique...")});
        sbproduto_ = defineConsulta(
            "sbproduto", QStringLiteral("Consulta do Produto ( F4 )"),
            [this] { consultaProduto(); }, QStringLiteral("frmcad_produto"),
            [] { produto_selecionado = 0; });
        auto* linha = new QHBoxLayout;
        linha->addStretch();
        linha->addWidget(sbproduto_);
        corpo_->insertLayout(0, linha);
        btngerar_ = botao("btngerar", QStringLiteral("Gerar"), [this] { btngerarClick(); });
    }

    // prepara loads an invoice whenever this number is above 0, so it must not outlive the window,
    // or the next one opened would bring the same invoice again. done clears it on closing; the
    // destructor covers a window destroyed without done.
    ~Tfrmmov_emissao_etiqueta_produto() override { numero_nota_compra_etiqueta = 0; }

    void done(int r) override {
        numero_nota_compra_etiqueta = 0;
        JanelaEtiquetas::done(r);
    }

protected:
    // modo_ comes first because the columns, and later digitaCodigo and consultaProduto, depend on
    // it. Invoice rows are added before delivered ones when both are present.
    void prepara() override {
        modo_ = modo_empresa();
        std::vector<ui::ColunaGrade> colunas;
        if (modo_ == Modo::Produto) {
            colunas.push_back({"PRODUTO", QStringLiteral("Produto")});
        } else {
            colunas.push_back({"CODIGO_BARRA", modo_ == Modo::Referencia
                                                   ? QStringLiteral("Referência")
                                                   : QStringLiteral("Código Barra")});
        }
        colunas.push_back({"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")});
        colunas.push_back({"UNIDADE_PRODUTO", QStringLiteral("UN"), {}, true});
        // These are grid positions, not names: 2 is the unit, and 3, 4 and 5 are the columns that
        // Grade adds. A column inserted ahead of them means changing the numbers too.
        std::set<int> pulam{2};
        if (modo_ == Modo::Grade) {
            colunas.push_back({"REFERENCIA_GRADE_PRODUTO", QStringLiteral("Referência"), {}, true});
            colunas.push_back({"TAMANHO_GRADE_PRODUTO", QStringLiteral("Tamanho"), {}, true});
            colunas.push_back({"COR_GRADE_PRODUTO", QStringLiteral("Cor"), {}, true});
            pulam.insert({3, 4, 5});
        }
        // The size before QUANTIDADE is added is that column's position: 6 with Grade, 3 in the
        // other modes.
        const int quantidade = static_cast<int>(colunas.size());
        colunas.push_back({"QUANTIDADE", QStringLiteral("Etiquetas")});
        colunas.push_back(
            {"PRECO_VENDA", QStringLiteral("Preço Venda"), QStringLiteral(",0.00"), true});
        defineColunas(std::move(colunas), quantidade, std::move(pulam));
        grade_->setColumnWidth(1, modo_ == Modo::Grade ? 270 : 480);
        if (numero_nota_compra_etiqueta > 0) {
            trazNotaCompra(numero_nota_compra_etiqueta);
        }
        // Delivered rows get no lookup, so their price and description are the sender's and not
        // the stored ones, and the grade fields are not filled. Product code, quantity and price
        // arrive as text, and each becomes 0 when it cannot be read.
        for (const LinhaEtiquetaEntregue& l : etiquetas_produto_entregues) {
            tbtemp_.append();
            tbtemp_.fieldByName("PRODUTO").setValue(
                (QStringLiteral("0") + l.produto.trimmed()).toInt());
            tbtemp_.fieldByName("CODIGO_BARRA").setAsString(l.codigo_barra);
            tbtemp_.fieldByName("DESCRICAO_PRODUTO").setAsString(l.descricao_produto);
            tbtemp_.fieldByName("UNIDADE_PRODUTO").setAsString(l.unidade_produto);
            tbtemp_.fieldByName("LOCALIZACAO_PRODUTO").setAsString(l.localizacao_produto);
            tbtemp_.fieldByName("QUANTIDADE")
                .setValue(etiquetas_da_quantidade(ui::leNumero(l.quantidade).value_or(0)));
            tbtemp_.fieldByName("PRECO_VENDA").setValue(ui::leNumero(l.preco_venda).value_or(0));
            tbtemp_.post();
        }
        tbtemp_.first();
        ui::FonteDados::avisaMudanca(tbtemp_);
    }

    QString itemExclusao() override {
        return QStringLiteral("o Produto ") + tbtemp_.fieldByName("DESCRICAO_PRODUTO").asString();
    }

    // Enter on the description in the last row prints only while that row has neither product nor
    // description. Those two tests read the current record of tbtemp_, so they count on the cursor
    // being on the cell's row.
    bool enterImprime(const QModelIndex& celula) override {
        return celula.column() == 1 && celula.row() == modelo_->rowCount() - 1 &&
               tbtemp_.fieldByName("PRODUTO").asInteger() == 0 &&
               tbtemp_.fieldByName("DESCRICAO_PRODUTO").asString().trimmed().isEmpty();
    }

    // Picks one of three outputs by the label model. A model without a built-in layout goes to the
    // library routine, Preco2Colunas asks for a destination and may change the printer, and the
    // others go through the printer dialog.
    void btnimprimirClick() override {
        if (!iniciaEmissao(
                QStringLiteral("Não Existem Produtos Selecionados. Verifique..."),
                QStringLiteral("Deseja realmente imprimir as etiquetas dos produtos?"))) {
            return;
        }
        const LayoutEtiquetas layout = layout_impressao_etiquetas(modelo_etiqueta);
        if (layout == LayoutEtiquetas::Nenhum) {
            imprime_etiquetas_produto(etiquetasBiblioteca(), modelo_etiqueta == kBrisamo ? 4 : 6,
                                      2500);
            return;
        }
        if (layout == LayoutEtiquetas::Preco2Colunas) {
            imprimeDuasColunas();
            return;
        }
        // The optional lets the sheet outlive the inner block, while the waiting notice is
        // destroyed at the block's end, before the report is shown.
        std::optional<EtiquetasProdutoLayout> folha;
        {
            AguardeEtiquetas aguarde(QStringLiteral("Imprimindo as Etiquetas. Aguarde..."));
            folha.emplace(layout, etiquetasLayout());
        }
        // Through the printer dialog; leaving it prints nothing.
        forms::emite_relatorio(folha->job(), 3, QString::fromUtf8(kTitulo), this);
    }

private:
    // "Vídeo" previews, "Impressora" prints on the installed printer the model's port names,
    // and the printer in use before is the one in use again.
    void imprimeDuasColunas() {
        const int destino = escolheDestino();
        if (destino == 0) {
            return;
        }
        std::optional<EtiquetasProdutoLayout> folha;
        {
            AguardeEtiquetas aguarde(QStringLiteral("Imprimindo etiquetas. Aguarde..."));
            folha.emplace(LayoutEtiquetas::Preco2Colunas, etiquetasLayout());
        }
        // This has to be a copy, because the shared options may be overwritten below. Volta puts
        // them back when the function is left, also through an exception, and anterior is declared
        // before volta so that it still exists when the destructor reads it.
        const report::PrintOptions anterior = forms::impressora_relatorios;
        struct Volta {
            const report::PrintOptions& anterior;
            ~Volta() { forms::impressora_relatorios = anterior; }
        } volta{anterior};
        if (destino != 1) {
            forms::impressora_relatorios = impressora_da_porta(porta_etiqueta, anterior);
        }
        forms::emite_relatorio(folha->job(), destino, QString::fromUtf8(kTitulo), this);
    }

    // The installed printer whose name is the port's, in any case; a port that names a PDF
    // file prints into it; otherwise the printer in use stays.
    static report::PrintOptions impressora_da_porta(const QString& porta,
                                                    report::PrintOptions atual) {
        // `atual` is this function's own copy, so nothing shared changes here. The port
        // "Saida.PDF" clears the printer name and fills the output file; "balcao" picks an
        // installed "Balcao" and clears the file. The whole name has to match: if only "Balcao 2"
        // is installed, the options return as they came.
        const QString p = porta.trimmed();
        if (p.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            atual.printerName.clear();
            atual.outputFile = p;
            return atual;
        }
        for (const QString& nome : report::printerNames()) {
            if (nome.compare(p, Qt::CaseInsensitive) == 0) {
                atual.printerName = nome;
                atual.outputFile.clear();
                break;
            }
        }
        return atual;
    }

    // The layout comes from layout_geracao_etiquetas, not from the function used for printing, so
    // a model has to be provided for in each. A model with no layout here ends the method without
    // a file or a preview.
    void btngerarClick() {
        if (!iniciaEmissao(QStringLiteral("Não existem produtos selecionados. Verifique..."),
                           QStringLiteral("Deseja realmente gerar as etiquetas dos produtos?"))) {
            return;
        }
        std::optional<EtiquetasProdutoLayout> folha;
        {
            AguardeEtiquetas aguarde(QStringLiteral("Gerando as etiquetas. Aguarde..."));
            const LayoutEtiquetas layout = layout_geracao_etiquetas(modelo_etiqueta);
            if (layout == LayoutEtiquetas::Nenhum) {
                return;
            }
            folha.emplace(layout, etiquetasLayout());
        }
        const QString pasta =
            dm->qryempresa.fieldByName("DIRETORIO_ARQUIVO_SITE").asString().trimmed();
        // Without a folder the labels are only previewed, and this method writes no file.
        if (pasta.isEmpty()) {
            forms::emite_relatorio(folha->job(), 1, QString::fromUtf8(kTitulo), this);
            return;
        }
        // The clock is read once, so the time in the file name and any time the report takes from
        // its job are the same moment.
        const QDateTime agora = relogio();
        const QString arquivo = QDir(pasta).filePath(
            QStringLiteral("etiquetas_produtos.") +
            agora.toString(QStringLiteral("dd_MM_yyyy.hh_mm_ss")) + QStringLiteral(".pdf"));
        report::Job job = folha->job();
        job.clock = [agora] { return agora; };
        report::PdfInfo info;
        info.title = QString::fromUtf8(kTitulo);
        info.creator = QStringLiteral("Zentorix");
        try {
            report::writePdf(job, arquivo, info);
        } catch (const std::exception& e) {
            // A folder gone or not writable: said plainly, and no file half written is left.
            mostra_mensagem(QStringLiteral("Não foi possível gerar o arquivo de etiquetas em:\r") +
                                QDir::toNativeSeparators(arquivo) + QStringLiteral("\r") +
                                QString::fromUtf8(e.what()),
                            true);
        }
        mostra_mensagem(QStringLiteral("O arquivo de etiquetas foi gerado com sucesso em:\r") +
                        QDir::toNativeSeparators(arquivo));
    }

    // One label per unit of each row's quantity, in list order, as the built-in layouts read
    // them (texts cut to the print list's widths).
    std::vector<EtiquetaLayout> etiquetasLayout() {
        // Whether labels carry a barcode depends on the model alone, so it is asked once before
        // the walk. When the answer is no, codigo_barra stays empty even for rows that have one.
        const bool barras = etiqueta_leva_codigo_barra(modelo_etiqueta);
        std::vector<EtiquetaLayout> etiquetas;
        percorreLista([&] {
            EtiquetaLayout e;
            e.produto = tbtemp_.fieldByName("PRODUTO").asInteger();
            e.descricao = tbtemp_.fieldByName("DESCRICAO_PRODUTO").asString().left(40);
            e.localizacao = tbtemp_.fieldByName("LOCALIZACAO_PRODUTO").asString().left(40);
            e.codigo_barra = barras
                                 ? tbtemp_.fieldByName("CODIGO_BARRA").asString().trimmed().left(13)
                                 : QString();
            e.preco = tbtemp_.fieldByName("PRECO_VENDA").asFloat();
            // A row with QUANTIDADE 3 adds three equal labels; one with 0 or less adds none.
            for (int n = tbtemp_.fieldByName("QUANTIDADE").asInteger(); n > 0; --n) {
                etiquetas.push_back(e);
            }
        });
        return etiquetas;
    }

    // Keeps one entry per row, unlike etiquetasLayout: a row for 3 labels gives a single entry
    // with quantidade 3, and the repeating is left to the routine that receives it.
    std::vector<EtiquetaProduto> etiquetasBiblioteca() {
        std::vector<EtiquetaProduto> etiquetas;
        percorreLista([&] {
            EtiquetaProduto e = etiqueta_produto_da_lista(tbtemp_);
            e.quantidade = tbtemp_.fieldByName("QUANTIDADE").asInteger();
            etiquetas.push_back(std::move(e));
        });
        return etiquetas;
    }

    // The invoice's items in their order, each product with its stored data; an item whose
    // product is gone is dropped by the checks.
    void trazNotaCompra(int numero) {
        db::Statement st(dm->Firebird, R"sql(SELECT PRODUTO, QUANTIDADE
FROM MOV_IT_NOTA_FISCAL_COMPRA
WHERE EMPRESA = :EMPRESA
AND NUMERO = :NUMERO
ORDER BY SEQ)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        // The row is appended before the lookup and posted after it whether or not the product was
        // found. Each item costs a further product query, so an invoice of 50 items runs at least
        // 51.
        while (st.next()) {
            tbtemp_.append();
            if (const auto p = le_produto(kProduto, "CADASTRO", st.field(0).asInteger())) {
                poeProduto(*p, obtem_codigo_barra_produto(empresa_atual, p->produto), false);
                tbtemp_.fieldByName("QUANTIDADE")
                    .setValue(etiquetas_da_quantidade(st.field(1).asDouble()));
            }
            tbtemp_.post();
        }
    }

    // Leaves QUANTIDADE alone, so changing a row's product keeps the count already typed. The
    // barcode is a separate argument because it may be the typed reference, the product's own
    // barcode or the lookup's answer. With `grade` false the three grade fields keep what they
    // held.
    void poeProduto(const ProdutoEtiqueta& p, const QString& codigo_barra, bool grade) {
        tbtemp_.fieldByName("PRODUTO").setValue(p.produto);
        tbtemp_.fieldByName("CODIGO_BARRA").setAsString(codigo_barra);
        tbtemp_.fieldByName("DESCRICAO_PRODUTO").setAsString(p.descricao);
        tbtemp_.fieldByName("UNIDADE_PRODUTO").setAsString(p.unidade);
        tbtemp_.fieldByName("LOCALIZACAO_PRODUTO").setAsString(p.localizacao);
        tbtemp_.fieldByName("PRECO_VENDA").setValue(p.preco);
        if (grade) {
            tbtemp_.fieldByName("REFERENCIA_GRADE_PRODUTO").setAsString(p.referencia);
            tbtemp_.fieldByName("TAMANHO_GRADE_PRODUTO").setAsString(p.tamanho);
            tbtemp_.fieldByName("COR_GRADE_PRODUTO").setAsString(p.cor);
        }
    }

    // Mirrors poeProduto, and again leaves QUANTIDADE. A field added to one has to be added to the
    // other, or a failed lookup would leave the previous product's value in the row.
    void limpaProduto(bool grade) {
        limpaCampos({"PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO",
                     "LOCALIZACAO_PRODUTO", "PRECO_VENDA"});
        if (grade) {
            limpaCampos({"REFERENCIA_GRADE_PRODUTO", "TAMANHO_GRADE_PRODUTO", "COR_GRADE_PRODUTO"});
        }
    }

    // The typed text as a product code: the product with its first barcode, or the row emptied.
    void porCodigo(const QString& typed) {
        if (const auto p = produto_codigo(typed)) {
            poeProduto(*p, obtem_codigo_barra_produto(empresa_atual, p->produto), false);
        } else {
            limpaProduto(false);
        }
    }

    void digitaProduto(const QString& typed) {
        editaLinha();
        porCodigo(typed);
    }

    // Text that fails as a reference or a padded barcode is tried again, as typed, as a product
    // code. Grade has no second try, since a product code alone names no size or colour.
    void digitaCodigo(const QString& typed) {
        editaLinha();
        switch (modo_) {
            case Modo::Referencia: {
                // In this mode the column shows the reference, so the upper-cased text goes into
                // CODIGO_BARRA and not the barcode the query found: "ab12" is searched and stored
                // as "AB12".
                const QString referencia = typed.trimmed().toUpper();
                if (const auto p = le_produto(kReferencia, "REFERENCIA", referencia)) {
                    poeProduto(*p, referencia, false);
                } else {
                    porCodigo(typed);
                }
                break;
            }
            case Modo::Simples: {
                // Zeros fill the left up to 13 characters, so "789" is searched as
                // "0000000000789". A longer text is not cut, since rightJustified only adds here.
                const QString codigo = typed.trimmed().rightJustified(13, QLatin1Char('0'));
                if (const auto p = le_produto(kCodigoBarra, "CODIGO_BARRA", codigo)) {
                    poeProduto(*p, obtem_codigo_barra_produto(empresa_atual, p->produto), false);
                } else {
                    porCodigo(typed);
                }
                break;
            }
            case Modo::Grade:
                if (const auto p = le_produto(kCodigoBarra, "CODIGO_BARRA", typed.trimmed())) {
                    poeProduto(*p, obtem_codigo_barra_produto(empresa_atual, p->produto), true);
                } else {
                    limpaProduto(true);
                }
                break;
            case Modo::Produto:
                porCodigo(typed);
                break;
        }
    }

    // The product lookup, searching by the row's description; its answer fills the row as the
    // company's way of keying products says.
    void consultaProduto() {
        // The lookup answers through globals: texto_retorno in the reference and barcode modes,
        // codigo_retorno for the product in Produto mode. When abreConsulta returns false the row
        // stays untouched.
        if (!abreConsulta(QStringLiteral("frmcons_produto"), "DESCRICAO_PRODUTO")) {
            return;
        }
        const QString resposta = texto_retorno.trimmed();
        std::optional<ProdutoEtiqueta> p;
        bool grade = false;
        if (modo_ == Modo::Referencia) {
            p = le_produto(kReferencia, "REFERENCIA", resposta);
        } else if (modo_ == Modo::Simples || modo_ == Modo::Grade) {
            p = le_produto(kCodigoBarra, "CODIGO_BARRA", resposta);
            // kCodigoBarra is the one query that fills reference, size and colour, so these fields
            // are written in Simples too, where the grid does not show them.
            grade = true;
        } else {
            p = le_produto(kProduto, "CADASTRO", codigo_retorno);
            if (p) {
                // A lookup that answers no text leaves the product's own first barcode.
                p->codigo_barra = resposta.isEmpty()
                                      ? obtem_codigo_barra_produto(empresa_atual, p->produto)
                                      : resposta;
            }
        }
        if (p) {
            poeProduto(*p, p->codigo_barra, grade);
        } else {
            limpaProduto(true);
        }
        // The fields changed outside the grid's own editing, so it has to be told to show them.
        ui::FonteDados::avisaMudanca(tbtemp_);
        vaiParaColuna(0);
    }

    Modo modo_ = Modo::Produto;
    QToolButton* sbproduto_ = nullptr;
    QPushButton* btngerar_ = nullptr;
};

}  // namespace etiqueta_produto

void registra_emissao_etiqueta_produto() {
    // Each call of the factory builds a new window and hands its ownership over through the
    // unique_ptr.
    registerScreen(
        QString::fromLatin1(etiqueta_produto::kTela), QString::fromUtf8(etiqueta_produto::kTitulo),
        [](QWidget* pai) {
            return std::make_unique<etiqueta_produto::Tfrmmov_emissao_etiqueta_produto>(pai);
        });
}

}  // namespace zx::printing
