// The product lookup: one row per product and barcode row of the company in use, with the
// available stock and the price in force, searched by code, description, barcode, reference
// or sale price, the answer handed back by the company's settings.

#include "registrations/consultas/consultas.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QFont>
#include <QHeaderView>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTableView>

#include <iterator>
#include <optional>

namespace zx::consultas {
namespace {

// The values are positions in c.modos of membro_consulta_produto() and are given to caixaModo()
// and compared with modoAtual(). kModos comes last and so counts them, 5. A negative mode means
// that no box is ticked and the search goes by code.
enum Modo { mDescricao, mCodigoBarra, mReferencia, mFornecedor, mPreco, kModos };
// The order must match c.colunas in membro_consulta_produto(). These are logical positions and
// stay valid after ordenaColunas() has moved the columns on screen.
enum ColunaProduto { cpCodigoBarra, cpCadastro, cpDescricao, cpUnidade, cpReferencia, cpCusto, cpPreco, cpDisponivel, cpNcm, cpCest,
              cpRefFornecedor, cpTamanho, cpCor, cpSituacao, cpIat, cpIppt };

// A closed dataset or a missing field gives an empty string, so the settings compared with "2" in
// the constructor then read as off.
QString campoDe(db::ClientDataSet& ds, const char* campo) {
    const db::Field* f = ds.active() ? ds.findField(campo) : nullptr;
    return f ? f->asString() : QString();
}

// The settings read in the constructor decide the layout, the joins and the answer.
// antesDaConsulta() picks the first mode and text, textoSelecao(), condicao() and
// condicaoPesquisa() supply parts of the statement, and aposSelecionar() writes the chosen product
// to the globals the caller reads.
class Tfrmcons_produto : public forms::JanelaConsulta {
public:
    // Company and user settings are read once from the point of sale's data module or the main
    // one, so a later change needs a new window. The company dataset and the user dataset come
    // from the same module.
    Tfrmcons_produto(forms::DeclaracaoConsulta d, QWidget* pai) : forms::JanelaConsulta(std::move(d), pai) {
        const bool caixa = origem_dados == QLatin1String("Frente Caixa") && dm_frente_caixa;
        db::ClientDataSet& empresa = caixa ? dm_frente_caixa->qryempresa : dm->qryempresa;
        const auto e = [&](const char* c) { return campoDe(empresa, c); };
        tipo_codigo_barras_ = e("TIPO_CODIGO_BARRAS");
        usa_referencia_ = e("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2");
        preco_promocao_ = e("PERMITE_VENDER_PRECO_PROMOCAO") == QLatin1String("2");
        // The setting is compared as a whole text, accents included; any other wording leaves
        // dated promotions off.
        promocao_com_data_ =
            e("TIPO_TABELA_PRECO_PROMOCAO") == QStringLiteral("Utiliza o Preço de Promoção com Data de Validade");
        valida_codigo_barra_ = e("VALIDAR_CODIGO_BARRA_PRODUTO") == QLatin1String("2");
        balanca_ = e("UTILIZA_BALANCA_ETIQUETA") == QLatin1String("2");
        caracter_balanca_ = e("CARACTER_BALANCA_ETIQUETA");
        // Empty text or text that is no number converts to 0 for either position.
        inicio_balanca_ = e("POS_INICIAL_PRODUTO_BALANCA").toInt();
        fim_balanca_ = e("POS_FINAL_PRODUTO_BALANCA").toInt();
        // Either setting, for orders or for purchases, is enough to offer the search by supplier
        // reference.
        grade_fornecedor_ = e("USA_GRADE_FORNECEDOR_PEDIDO") == QLatin1String("2") ||
                            e("USA_GRADE_FORNECEDOR_COMPRA") == QLatin1String("2");
        exibe_ref_fornecedor_ = e("EXIBE_REFERENCIA_CONS_PRODUTO") == QLatin1String("2");
        referencia_exata_ = e("USA_REF_EXATA_CONSULTA_PRODUTO") == QLatin1String("2");
        ordem_alternativa_ = e("ORDEM_COLUNAS_CONSULTA_PRODUTO").startsWith(QLatin1Char('2'));
        // The description cells in the font the company chose, size 7.
        if (const QString fonte = e("FONTE_DESC_CONS_PRODUTO").trimmed(); !fonte.isEmpty()) {
            fonte_descricao_ = QFont(fonte, 7);
        }
        caixa_ = caixa;
        db::ClientDataSet& usuario = caixa ? dm_frente_caixa->qryusuario_sistema : dm->qryusuario_sistema;
        filtro_usuario_ = campoDe(usuario, "FILTRO_CONS_PRODUTO");
        mostra_custo_ = campoDe(usuario, "CONSULTA_PRECO_CUSTO_PRODUTO") == QLatin1String("2");
        auto* legenda = new QLabel(QStringLiteral("Azul são Produtos de Baixo Giro"), this);
        legenda->setStyleSheet(QStringLiteral("color: blue;"));
        auto* legenda2 = new QLabel(QStringLiteral("Roxo são Produtos com Estoque Abaixo do Mínimo"), this);
        legenda2->setStyleSheet(QStringLiteral("color: purple;"));
        corpo()->insertWidget(1, legenda);
        corpo()->insertWidget(2, legenda2);
        // Prices kept by windows of other areas, opened through the screen registry.
        fornecedores_ = e("USA_FORNEC_TABELA_PRECO_VENDA") == QLatin1String("2");
        auto* linha = new QLabel(QStringLiteral("Clique direito ou F7 para consultar os preços por fornecedor"), this);
        linha->setObjectName(QStringLiteral("lblpreco_fornecedor"));
        linha->setStyleSheet(QStringLiteral("color: red;"));
        // The hint is created in any case and only hidden, so the positions given to
        // insertWidget() do not depend on the setting.
        linha->setVisible(fornecedores_);
        corpo()->insertWidget(3, linha);
        cbconsulta_preco_ = new QCheckBox(QStringLiteral("Consulta de Preço ( F11 )"), this);
        cbconsulta_preco_->setObjectName(QStringLiteral("cbconsulta_preco"));
        corpo()->insertWidget(4, cbconsulta_preco_);
        // The box serves as a button: cbconsulta_precoClick() always unticks it at the end, ready
        // for the next click.
        connect(cbconsulta_preco_, &QCheckBox::clicked, this, [this] { executa([this] { cbconsulta_precoClick(); }); });
        defineTecla(Qt::Key_F11, [this] {
            // setChecked() emits no clicked signal, so the handler is called directly. It has to
            // be ticked first, because the handler does nothing for an unticked box.
            cbconsulta_preco_->setChecked(true);
            cbconsulta_precoClick();
        });
        // The key is bound whatever the setting; precoPorFornecedor() itself returns when supplier
        // prices are not in use.
        defineTecla(Qt::Key_F7, [this] { precoPorFornecedor(); });
        if (fornecedores_) {
            grade()->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(grade(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
                QMenu menu(this);
                menu.addAction(QStringLiteral("Consultar preço por fornecedor ( F7 )"), this,
                               [this] { executa([this] { precoPorFornecedor(); }); });
                // The position arrives in viewport coordinates, as Qt does for scroll areas, so
                // the viewport and not the grid converts it. Otherwise the menu would open shifted
                // by the header.
                menu.exec(grade()->viewport()->mapToGlobal(p));
            });
        }
    }

    void cbconsulta_precoClick() {
        // The point of sale's price window; without it F11 does nothing.
        if (cbconsulta_preco_->isChecked() && !dataSet().isEmpty() &&
            telaRegistrada(QStringLiteral("frmcons_produto_preco"))) {
            // The code goes into a local first, as the global may be changed by the window about
            // to open.
            const int produto = dataSet().fieldByName("CADASTRO").asInteger();
            codigo_retorno = produto;
            abreTela(QStringLiteral("frmcons_produto_preco"), this);
            // Puts this window's title back in the global, which the window just closed may have
            // set to its own.
            titulo_tela_atual = windowTitle();
            // The product shown there stays the answer, whatever the window left behind.
            codigo_retorno = produto;
        }
        cbconsulta_preco_->setChecked(false);
    }

    void precoPorFornecedor() {
        if (!fornecedores_ || dataSet().isEmpty()) {
            return;
        }
        // This global tells the price window which product to read, so it has to be set before the
        // window opens.
        produto_selecionado = dataSet().fieldByName("CADASTRO").asInteger();
        abreTela(QStringLiteral("frmcons_produto_preco_fornecedor"), this);
        titulo_tela_atual = windowTitle();
    }

protected:
    void showEvent(QShowEvent* e) override {
        // Remembered before the base class handles the event, so that only the first showing
        // clears codigo_retorno. A later one must not erase a code set since, for instance by
        // cbconsulta_precoClick().
        const bool primeira = !aberta_;
        aberta_ = true;
        forms::JanelaConsulta::showEvent(e);
        // The caller's code was only the first search: leaving now chooses nothing.
        if (primeira) {
            codigo_retorno = 0;
        }
    }

    // True when each barcode row carries its own size, colour and reference. Mind the underscore:
    // grade() is the table widget.
    bool grade_() const { return tipo_codigo_barras_ == QLatin1String("Grade"); }
    bool fornecedor() const { return modoAtual() == mFornecedor; }

    // Entering or leaving the supplier codes lays the columns out again and starts the list over.
    void modoTrocado(int anterior) override {
        // Only a change into or out of mFornecedor matters, because that mode reads its rows from
        // another table. Switching between the description and the price, for example, does
        // nothing here.
        if (anterior == mFornecedor || fornecedor()) {
            ajustaColunas();
            ordem_consulta = QStringLiteral("Crescente");
            texto_retorno.clear();
            executa_consulta();
        }
    }

    // Which columns show, and bound to what, by the barcode kind and the supplier codes.
    void ajustaColunas() {
        // Any other kind, an empty setting included, means that the company uses no barcode
        // column.
        const bool barras = grade_() || tipo_codigo_barras_ == QLatin1String("Simples");
        const bool forn = fornecedor();
        const bool caixa = caixa_ || modo_off_line || falha_conexao_servidor;
        // The supplier's code gets its own column only outside the point of sale and while the
        // server is reachable. In the other cases it appears in the reference column, bound a few
        // lines below.
        const bool exibe = forn && !caixa && exibe_ref_fornecedor_;
        mostraColuna(cpCusto, mostra_custo_);
        mostraColuna(cpCodigoBarra, barras && !forn);
        mostraColuna(cpTamanho, grade_() && !forn);
        mostraColuna(cpCor, grade_() && !forn);
        mostraColuna(cpRefFornecedor, exibe);
        // The tax situation gives way to the supplier's code, so one of the two shows at a time.
        mostraColuna(cpSituacao, !exibe);
        tituloColuna(cpDisponivel, grade_() && !forn ? QStringLiteral("Estoque") : QStringLiteral("Disponível"));
        // One column serves three fields. In the supplier mode without a column of its own it
        // shows the supplier's code, for the grade kind the barcode row's reference, and otherwise
        // the product's reference.
        ligaColuna(cpReferencia, forn && !exibe  ? "CODIGO_BARRA"
                                 : grade_() && !forn ? "REFERENCIA_GRADE_PRODUTO"
                                                     : "REFERENCIA");
        // At the point of sale with simple barcodes the barcode identifies the row, so the code
        // and the reference are hidden, except in the supplier mode.
        const bool simples_caixa = !forn && tipo_codigo_barras_ == QLatin1String("Simples") && caixa_;
        mostraColuna(cpCadastro, !simples_caixa);
        mostraColuna(cpReferencia, !simples_caixa);
        // Description width without and with the cost column.
        const int c = mostra_custo_ ? 1 : 0;
        // The first case that holds decides: the grade kind without cost gives 286, and showing
        // the cost takes that down to 245. A supplier search comes before the barcode kind because
        // it hides the barcode, size and colour.
        const int largura = exibe                ? (c ? 393 : 433)
                            : forn               ? (c ? 402 : 453)
                            : grade_()           ? (c ? 245 : 286)
                            : barras             ? (c ? 314 : 360)
                                                 : (c ? 391 : 429);
        larguraColuna(cpDescricao, largura);
    }

    // The product reference searched: the barcode row's for the grade kind, else the product's;
    // "=" in both directions when the company searches references exactly.
    std::string colunaReferencia() const { return grade_() ? "I.REFERENCIA" : "P.REFERENCIA"; }
    // Only the reference mode is settled here; an empty string is returned for the others. The
    // typed text is bound to the parameter and not written into the statement.
    std::string condicaoPesquisa(int modo) const override {
        if (modo != mReferencia) {
            return {};
        }
        if (referencia_exata_) {
            return colunaReferencia() + " = :PESQUISA";
        }
        // A list that starts at the text: ascending takes it and what follows, descending what
        // precedes it. For the grade kind a product without a barcode row has a null reference,
        // which no comparison matches, so it drops out.
        return colunaReferencia() + (ordem_consulta == QLatin1String("Decrescente") ? " < :PESQUISA" : " >= :PESQUISA");
    }
    std::string ordemPesquisa(int modo, bool crescente) const override {
        if (modo != mReferencia) {
            return {};
        }
        const std::string dir = crescente ? "" : " DESC";
        // Both fields turn round together, so equal references are listed by description in the
        // same direction as the references.
        return colunaReferencia() + dir + ", P.DESCRICAO" + dir;
    }

    // Only the description has a font of its own; the empty QVariant leaves the other columns as
    // they are.
    QVariant fonteColuna(int coluna) const override {
        return coluna == cpDescricao && fonte_descricao_ ? QVariant(*fonte_descricao_) : QVariant();
    }

    // The alternative order: codes and reference, then NCM, CEST, the supplier's code, the grade,
    // the tax situation, cost and price, IAT, IPPT and the available stock last.
    void ordenaColunas() {
        // Runs after each query but moves the columns once. The flag is set only when the header
        // is ready, so an early call can be tried again.
        if (!ordem_alternativa_ || colunas_ordenadas_) {
            return;
        }
        QHeaderView* cabecalho = grade()->horizontalHeader();
        static const int kAlternativa[] = {cpCodigoBarra, cpCadastro, cpDescricao, cpUnidade, cpReferencia, cpNcm,
                                           cpCest, cpRefFornecedor, cpTamanho, cpCor, cpSituacao, cpCusto, cpPreco,
                                           cpIat, cpIppt, cpDisponivel};
        // visualIndex() gives -1 for a section that does not exist yet, so nothing is moved until
        // the header has all sixteen.
        if (cabecalho->count() < static_cast<int>(std::size(kAlternativa))) {
            return;
        }
        colunas_ordenadas_ = true;
        int posicao = 0;
        for (int logica : kAlternativa) {
            // Filling positions from left to right leaves those already placed alone. When cpNcm
            // goes from 8 to 5, for example, cost, price and available stock shift to 6, 7 and 8.
            cabecalho->moveSection(cabecalho->visualIndex(logica), posicao++);
        }
    }

    // Prepares the caption, the boxes on offer, the first mode with its text and the columns. The
    // order counts: ajustaColunas() and the number test at the end both depend on the mode ticked
    // before them.
    void antesDaConsulta() override {
        // During an import the caption names the item being registered.
        QString titulo = QStringLiteral("Consulta dos Produtos");
        if (importacao_em_andamento && !descricao_produto_pesquisa.isEmpty()) {
            titulo += QStringLiteral(" - ") + descricao_produto_pesquisa;
            if (texto_auxiliar_produto != QLatin1String("0000000000000")) {
                titulo += QStringLiteral(" - ") + texto_auxiliar_produto;
            } else if (!codigo_produto_encontrado.isEmpty()) {
                titulo += QStringLiteral(" - ") + codigo_produto_encontrado;
            }
        }
        setWindowTitle(titulo);
        titulo_tela_atual = windowTitle();
        const bool barras = grade_() || tipo_codigo_barras_ == QLatin1String("Simples");
        // Hidden and disabled together, so a company without barcodes cannot start that search.
        caixaModo(mCodigoBarra)->setVisible(barras);
        caixaModo(mCodigoBarra)->setEnabled(barras);
        // The user's initial mode and text.
        caixaModo(mFornecedor)->setVisible(grade_fornecedor_);
        caixaModo(mFornecedor)->setEnabled(grade_fornecedor_);
        // All boxes are cleared first, so if none of the branches below ticks one, modoAtual() is
        // negative and the search goes by code.
        for (int m = 0; m < kModos; ++m) {
            caixaModo(m)->setChecked(false);
        }
        if (filtro_usuario_ == QStringLiteral("Descrição")) {
            caixaModo(mDescricao)->setChecked(true);
            // The description being searched comes first, and the auxiliary text stands in when it
            // is blank. Either is cut to 80 characters.
            const QString d = descricao_produto_pesquisa.trimmed().isEmpty() ? texto_auxiliar_produto_2
                                                                             : descricao_produto_pesquisa;
            texto_retorno = d.left(80);
        } else if (filtro_usuario_ == QStringLiteral("Código de Barra")) {
            // A user set to start with barcodes in a company that has none gets no box ticked and
            // keeps the caller's text, which the test at the end then checks.
            if (barras) {
                caixaModo(mCodigoBarra)->setChecked(true);
                texto_retorno.clear();
            }
        } else if (filtro_usuario_ == QStringLiteral("Referência do Produto")) {
            caixaModo(mReferencia)->setChecked(true);
            texto_retorno = texto_auxiliar_produto_2.trimmed().isEmpty() ? QString() : texto_auxiliar_produto_2.left(25);
        } else if (filtro_usuario_ == QStringLiteral("Referência do Fornecedor")) {
            // The same holds for the supplier's reference when the company does not use it: the
            // mode is left unticked.
            if (grade_fornecedor_) {
                caixaModo(mFornecedor)->setChecked(true);
                texto_retorno.clear();
            }
        } else {
            // Without a starting filter the caller's code becomes the search text, so the list
            // opens on that product.
            texto_retorno = QString::number(codigo_retorno);
        }
        ajustaColunas();
        // A caller's text that is no number cannot search codes: it starts from the first.
        if (modoAtual() < 0 && !texto_retorno.trimmed().isEmpty()) {
            // "123" stays, while "ABC" is cleared, as is a number too large for 64 bits.
            bool numero = false;
            texto_retorno.trimmed().toLongLong(&numero);
            if (!numero) {
                texto_retorno.clear();
            }
        }
    }

    // The whole statement up to the joins, rebuilt for each query because the mode, the date and
    // the search text may have changed. Its column names are what c.colunas, coresLinha() and
    // aposSelecionar() look up, so an alias cannot be renamed here alone.
    std::string textoSelecao() const override {
        const QDate hoje = QDate::currentDate();
        const std::string data = "DATE '" + hoje.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "'";
        // The supplier codes' rows carry no grade, stock or prices of their own.
        const bool f = fornecedor();
        // A barcode row's own price counts only when above zero; zero or null falls back to the
        // product's. With 0 on the row and 12.50 on the product, 12.50 is used.
        const std::string venda = f ? "P.PRECO_VENDA" : "(CASE WHEN I.PRECO_VENDA > 0 THEN I.PRECO_VENDA ELSE P.PRECO_VENDA END)";
        const std::string custo = f ? "P.PRECO_CUSTO" : "(CASE WHEN I.PRECO_CUSTO > 0 THEN I.PRECO_CUSTO ELSE P.PRECO_CUSTO END)";
        // In the supplier mode a blank constant takes the place of the column, so the result keeps
        // the same fields whichever table is read.
        const auto grade = [f](const char* coluna) { return f ? std::string("' '") : std::string("I.") + coluna; };
        // The price in force, worked out by the statement for the company's promotion rule.
        std::string preco = venda;
        // Both settings are needed. The promotion price then applies from its first day to its
        // last, both included: 9.90 replaces 12.50 today if today falls between the dates. A null
        // price or date fails the test and leaves the sale price.
        if (preco_promocao_ && promocao_com_data_) {
            preco = "(CASE WHEN P.PRECO_PROMOCAO > 0 AND P.DATA_INICIAL_PRECO_PROMOCAO <= " + data +
                    " AND P.DATA_FINAL_PRECO_PROMOCAO >= " + data + " THEN P.PRECO_PROMOCAO ELSE " + venda + " END)";
        }
        // UNIDADE takes the barcode row's unit and falls back to the product's when it is blank.
        // ESTOQUE_DISPONIVEL treats nulls as zero: ESTOQUE 10 and ESTOQUE_EMPENHADO 3.5 give 6.5.
        // Tax codes outside the four listed show as I.
        return "SELECT I.CODIGO_BARRA, P.CADASTRO, P.DESCRICAO, P.UNIDADE AS UNIDADE_PRODUTO, P.REFERENCIA, "
               "P.INATIVO, P.ESTOQUE, " + grade("REFERENCIA") + " AS REFERENCIA_GRADE_PRODUTO, " +
               grade("TAMANHO") + " AS TAMANHO_GRADE_PRODUTO, " + grade("COR") + " AS COR_GRADE_PRODUTO, " +
               grade("UNIDADE") + " AS UNIDADE_CODIGO_BARRA, " + (f ? "P.ESTOQUE" : "I.ESTOQUE") +
               " AS ESTOQUE_GRADE_PRODUTO, " + custo + " AS PRECO_CUSTO, " + venda + " AS PRECO_VENDA, P.PRECO_PROMOCAO, P.DATA_INICIAL_PRECO_PROMOCAO, "
               "P.DATA_FINAL_PRECO_PROMOCAO, P.LOCALIZACAO_PRODUTO, LP.DESCRICAO AS DESCRICAO_LOCALIZACAO_PRODUTO, "
               "P.TRIBUTO_ICMS, P.TIPO_INDICADOR_CALCULO, P.TIPO_MERCADORIA_MANUFATURADA, P.ESTOQUE_EMPENHADO, "
               "P.LINHA_PRODUTO, LI.DESCRICAO AS DESCRICAO_LINHA_PRODUTO, P.SUBGRUPO_PRODUTO, "
               "P.PRODUTO_BAIXO_GIRO, P.ESTOQUE_MINIMO, P.CLASSIFICACAO_FISCAL, C.CEST, P.ESPECIFICACAO_TECNICA, "
               "I.FORNECEDOR, F.NOME AS NOME_FORNECEDOR, "
               "COALESCE(NULLIF(TRIM(" + grade("UNIDADE") + "), ''), P.UNIDADE) AS UNIDADE, "
               "(CASE P.TRIBUTO_ICMS WHEN '000' THEN 'T' WHEN '040' THEN 'I' WHEN '041' THEN 'N' WHEN '060' "
               "THEN 'F' ELSE 'I' END) AS SITUACAO_TRIBUTARIA, " +
               preco + " AS PRECO, "
               "ROUND(COALESCE(P.ESTOQUE, 0) - COALESCE(P.ESTOQUE_EMPENHADO, 0), 3) AS ESTOQUE_DISPONIVEL "
               + origemBarras() + "LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO LP ON LP.EMPRESA = P.EMPRESA AND "
               "LP.CADASTRO = P.LOCALIZACAO_PRODUTO "
               "LEFT OUTER JOIN CAD_LINHA_PRODUTO LI ON LI.EMPRESA = P.EMPRESA AND LI.CADASTRO = P.LINHA_PRODUTO "
               "LEFT OUTER JOIN CAD_CLASSIFICACAO_FISCAL C ON C.CADASTRO = P.CLASSIFICACAO_FISCAL "
               "LEFT OUTER JOIN CAD_PESSOA F ON F.CADASTRO = I.FORNECEDOR";
    }

    // Searching one barcode starts from its row, where the barcode index finds it at once; the outer
    // join from the products would read every product of the company first. The inner joins keep
    // the same rows: a product without that barcode row cannot match the search anyway.
    std::string origemBarras() const {
        // In the general form below this is part of the outer join's condition, so for a company
        // of that kind the products remain and only their barcode rows vanish.
        const std::string serie = "E.TIPO_CODIGO_BARRAS <> 'Nº Série' ";
        if (fornecedor()) {
            // Each variant must name its tables P, E and I, because the select list and the later
            // joins use those letters. The closing space separates the text from the join that
            // follows.
            return "FROM CAD_PRODUTO P "
                   "LEFT OUTER JOIN CAD_EMPRESA E ON E.CADASTRO = P.EMPRESA "
                   "LEFT OUTER JOIN CAD_IT_PRODUTO_GRADE_FORNECEDOR I ON I.EMPRESA = P.EMPRESA AND "
                   "I.PRODUTO = P.CADASTRO ";
        }
        if (modoAtual() == mCodigoBarra && !texto_retorno.trimmed().isEmpty()) {
            return "FROM CAD_IT_PRODUTO_CODIGO_BARRA I "
                   "JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO "
                   "JOIN CAD_EMPRESA E ON E.CADASTRO = P.EMPRESA AND " + serie;
        }
        // The outer join keeps products that have no barcode row, and a product with three such
        // rows appears three times.
        return "FROM CAD_PRODUTO P "
               "LEFT OUTER JOIN CAD_EMPRESA E ON E.CADASTRO = P.EMPRESA "
               "LEFT OUTER JOIN CAD_IT_PRODUTO_CODIGO_BARRA I ON I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO "
               "AND " + serie;
    }

    std::string condicao() const override {
        std::string c = "P.EMPRESA = " + std::to_string(empresa_atual);
        // Used vehicles count as products. Any filter text other than these two leaves the type
        // unrestricted.
        if (filtro_relatorio == QLatin1String("Produto")) {
            c += " AND ((P.TIPO = 'Produto') OR (P.TIPO = 'Veículo Usado'))";
        } else if (filtro_relatorio == QStringLiteral("Prestação de Serviço")) {
            c += " AND P.TIPO = 'Prestação de Serviço'";
        }
        // A barcode search finds inactive products too.
        if (modoAtual() != mCodigoBarra && !listaInativos()) {
            c += " AND P.INATIVO = '1'";
        }
        return c;
    }

    // The columns are arranged here because the header may have no sections before the dataset is
    // open.
    void aposConsulta() override {
        ordenaColunas();
        // Only a typed barcode that finds nothing is reported; an empty list from another search
        // passes without a message.
        if (modoAtual() == mCodigoBarra && !texto_retorno.trimmed().isEmpty() && dataSet().isEmpty()) {
            mostra_mensagem(QStringLiteral("Código de Barra do Produto Inexistente. Verifique..."));
        }
    }

    // Changes only the typed barcode, before the search; the other modes use the text as given.
    QString ajustaPesquisa(int modo, const QString& texto) override {
        if (modo != mCodigoBarra) {
            return texto;
        }
        QString t = filtra_codigo_barras(texto);
        // A scale label: only the product part is a barcode.
        const QString produto = produto_etiqueta_balanca(t, balanca_, caracter_balanca_, inicio_balanca_, fim_balanca_);
        // Returns at once when a product part was cut out of the label, so that part is not padded
        // to 13 digits below.
        if (produto != t) {
            return produto;
        }
        // Shorter codes are filled with zeros on the left up to 13, so "789123" becomes
        // "0000000789123". The grade kind and texts beginning with * or - keep their length.
        if (!grade_() && valida_codigo_barra_ && !t.startsWith(QLatin1Char('*')) && !t.startsWith(QLatin1Char('-'))) {
            t = completa_zeros_esquerda(t, 13);
        }
        return t;
    }

    // Hands the current row to the caller through the globals. texto_retorno depends on the
    // settings, in the order tested below; the rest is filled in whichever applies.
    void aposSelecionar() override {
        auto& ds = dataSet();
        const bool vazio = ds.isEmpty();
        // With no rows each value is an empty string, so the globals are cleared and do not keep
        // the previous product. The supplier then becomes 0.
        const auto v = [&](const char* c) { return vazio ? QString() : ds.fieldByName(c).asString().trimmed(); };
        const QString cadastro = v("CADASTRO");
        if (usa_referencia_) {
            // A company that works by reference gets the reference, or the product's code when
            // there is none.
            texto_retorno = v("REFERENCIA").isEmpty() ? cadastro : v("REFERENCIA");
        } else if (grade_()) {
            // For the grade kind only a barcode names the exact size and colour. A supplier row
            // has none, so the answer stays empty.
            texto_retorno = fornecedor() ? QString() : v("CODIGO_BARRA");
        } else if (fornecedor()) {
            // In the supplier mode CODIGO_BARRA holds the supplier's own code, so the product's
            // code is returned in its place.
            texto_retorno = cadastro;
        } else {
            // A product without a barcode is answered by its code.
            texto_retorno = v("CODIGO_BARRA").isEmpty() ? cadastro : v("CODIGO_BARRA");
        }
        codigo_produto_encontrado = cadastro;
        referencia_produto_encontrado = v("REFERENCIA");
        texto_auxiliar_produto_2 = v("DESCRICAO");
        texto_auxiliar_produto = v("CODIGO_BARRA");
        classificacao_fiscal_produto_encontrado = v("CLASSIFICACAO_FISCAL");
        unidade_produto_encontrado = v("UNIDADE_PRODUTO");
        inativo_produto_encontrado = v("INATIVO") == QLatin1String("2");
        fornecedor_selecionado = v("FORNECEDOR").toInt();
        novo_registro_consulta = true;
    }

    void coresLinha(const std::function<QString(const char*)>& valor, QColor& texto, QColor&) const override {
        const double minimo = valor("ESTOQUE_MINIMO").toDouble();
        // The first match wins, so an inactive product is red whatever its stock. A minimum of 5
        // with 3 available gives purple, and with 5 available black. A minimum of 0 means none was
        // set, so negative stock alone does not colour the row.
        texto = valor("INATIVO") == QLatin1String("2")              ? QColor(Qt::red)
                : valor("PRODUTO_BAIXO_GIRO") == QLatin1String("2") ? QColor(Qt::blue)
                : minimo != 0 && minimo > valor("ESTOQUE_DISPONIVEL").toDouble() ? QColor(128, 0, 128)
                                                                                  : QColor(Qt::black);
    }

private:
    QString tipo_codigo_barras_;
    bool usa_referencia_ = false;
    bool preco_promocao_ = false;
    bool promocao_com_data_ = false;
    bool valida_codigo_barra_ = false;
    bool balanca_ = false;
    QString caracter_balanca_;
    int inicio_balanca_ = 0;
    int fim_balanca_ = 0;
    QString filtro_usuario_;
    bool mostra_custo_ = false;
    bool fornecedores_ = false;
    // Tells the first showing from later ones in showEvent().
    bool aberta_ = false;
    bool grade_fornecedor_ = false;
    bool exibe_ref_fornecedor_ = false;
    // Whether the window was opened from the point of sale; it affects the columns and not the
    // statement.
    bool caixa_ = false;
    bool referencia_exata_ = false;
    bool ordem_alternativa_ = false;
    bool colunas_ordenadas_ = false;
    // Empty when the company chose no font, in which case fonteColuna() returns nothing for the
    // description either.
    std::optional<QFont> fonte_descricao_;
    QCheckBox* cbconsulta_preco_ = nullptr;
};

}  // namespace

// Declares the window and the factory that builds it. The lists of columns and modes have to be
// kept in step with ColunaProduto and Modo, as nothing but their order links them.
catalogos::Membro membro_consulta_produto() {
    catalogos::Membro m;
    auto& c = m.consulta;
    c.tela = QStringLiteral("frmcons_produto");
    c.titulo = QStringLiteral("Consulta dos Produtos");
    c.tabela = "CAD_PRODUTO";
    c.campo_descricao = "DESCRICAO";
    c.tamanho_descricao = 120;
    c.titulo_descricao = QStringLiteral("Descrição do Produto");
    c.frente_caixa = true;
    c.expressao_codigo = "P.CADASTRO";
    c.expressao_inativo = "";  // a barcode search lists inactive products too
    c.minimo_registros = 19;
    c.minimo_abertura = 1;
    // CODIGO_BARRA appears twice on purpose: first as the barcode, then as the supplier's
    // reference, hidden until ajustaColunas() shows it. As the two share a field name, the columns
    // are addressed by position.
    c.colunas = {{"CODIGO_BARRA", QStringLiteral("Código Barra"), 100},
                 {"CADASTRO", QStringLiteral("Cadastro"), 55},
                 {"DESCRICAO", c.titulo_descricao, 360},
                 {"UNIDADE", QStringLiteral("UN"), 30},
                 {"REFERENCIA", QStringLiteral("Referência"), 98},
                 {"PRECO_CUSTO", QStringLiteral("Custo"), 70},
                 {"PRECO", QStringLiteral("R$ Preço"), 70},
                 {"ESTOQUE_DISPONIVEL", QStringLiteral("Disponível"), 70},
                 {"CLASSIFICACAO_FISCAL", QStringLiteral("NCM"), 70},
                 {"CEST", QStringLiteral("CEST"), 60},
                 {"CODIGO_BARRA", QStringLiteral("Ref. Fornecedor"), 88, false},
                 {"TAMANHO_GRADE_PRODUTO", QStringLiteral("Tamanho"), 60},
                 {"COR_GRADE_PRODUTO", QStringLiteral("Cor"), 80},
                 {"SITUACAO_TRIBUTARIA", QStringLiteral("Sit. Trib."), 40},
                 {"TIPO_INDICADOR_CALCULO", QStringLiteral("IAT"), 30},
                 {"TIPO_MERCADORIA_MANUFATURADA", QStringLiteral("IPPT"), 30}};
    // coresLinha() needs these fields for each row though they are not displayed. They come after
    // the sixteen of ColunaProduto so as not to shift them.
    for (const char* oculta : {"INATIVO", "PRODUTO_BAIXO_GIRO", "ESTOQUE_MINIMO"}) {
        c.colunas.push_back({oculta, QString::fromLatin1(oculta), 0, false});
    }
    using M = forms::ModoPesquisa;
    M descricao{"cbdescricao", QStringLiteral("Pesquisar pela Descrição ( F2 )"), Qt::Key_F2, "P.DESCRICAO",
                "DESCRICAO", "", "CADASTRO;CODIGO_BARRA"};
    descricao.tamanho_prompt = 120;
    descricao.contem = descricao.hifen = true;
    M barras{"cbcodigo_barra", QStringLiteral("Pesquisar pelo Código Barra ( F3 )"), Qt::Key_F3, "I.CODIGO_BARRA",
             "CODIGO_BARRA", "", "DESCRICAO", QStringLiteral("Código de Barra")};
    barras.tamanho_prompt = 25;
    // A barcode is compared for equality, and with no text the mode lists everything. That is why
    // origemBarras() checks for empty text before choosing the inner joins.
    barras.igualdade = barras.vazio_lista_tudo = true;
    // P.REFERENCIA is the declared column, but condicaoPesquisa() and ordemPesquisa() replace it
    // with the barcode row's for the grade kind.
    M referencia{"cbreferencia", QStringLiteral("Pesquisar pela Referência do Produto ( F4 )"), Qt::Key_F4,
                 "P.REFERENCIA", "REFERENCIA", "P.DESCRICAO", "DESCRICAO", QStringLiteral("Referência")};
    referencia.tamanho_prompt = 25;
    referencia.contem = referencia.hifen = true;
    M fornecedor{"cbreferencia_fornecedor", QStringLiteral("Pesquisar pela Referência do Fornecedor ( F5 )"),
                  Qt::Key_F5, "I.CODIGO_BARRA", "CODIGO_BARRA", "P.DESCRICAO", "DESCRICAO",
                  QStringLiteral("Ref. Fornecedor")};
    fornecedor.tamanho_prompt = 25;
    fornecedor.contem = fornecedor.hifen = true;
    M preco{"cbpreco_venda", QStringLiteral("Pesquisar pelo Preço de Venda ( F6 )"), Qt::Key_F6, "P.PRECO_VENDA",
            "PRECO_VENDA", "", "DESCRICAO", QStringLiteral("Preço de Venda"), QStringLiteral("preco venda"), 25};
    // The typed text is taken as a decimal number here, unlike in the other modes.
    preco.valor = M::Valor::Decimal;
    // Same order as Modo: inserting a mode elsewhere than in both lists at the same place would
    // make caixaModo() act on the wrong box.
    c.modos = {descricao, barras, referencia, fornecedor, preco};
    // The factory holds this copy by value, because c refers into m, which is gone from here once
    // the function returns.
    const forms::DeclaracaoConsulta d = c;
    m.fabrica_consulta = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_produto>(d, pai);
    };
    return m;
}

}  // namespace zx::consultas
