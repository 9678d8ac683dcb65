// "Acerto do Cadastro do Produto (SPED FISCAL)": one pending product at a time, the fields the
// fiscal files write for an item corrected on one screen. A quantity typed goes into the stock
// as a movement line of today under the reason and employee given here, in the same save, so
// the stock triggers move the balance and an inventory rebuilt for an earlier day still sees
// the old one.

#include "stock/acerto_cadastro.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/ligacao_campo.h"
#include "registrations/produtos/cadastro_produto.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace zx::estoque {
namespace {

// The product of the company whose column holds the value; 0 when none.
int produtoPor(const char* sql, const db::Value& valor) {
    // Runs any of the three searches below: each takes EMPRESA and VALOR and returns the product
    // code in its first column. Only the first row is read.
    db::Statement st(dm->Firebird, sql);
    st.param("EMPRESA") = empresa_atual;
    st.param("VALOR") = valor;
    st.execute();
    return st.next() ? st.field(0).asInteger() : 0;
}

// A text read as a product code ("0" in front); 0 when it is no number.
int codigoTexto(const QString& texto) {
    // "" becomes "0" and gives 0, "12" gives 12, and "12A" or a number too large for an int fails
    // to convert and gives 0. Callers therefore see 0 for both no text and bad text.
    bool ok = false;
    const int c = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
    return ok ? c : 0;
}

// The three searches share their parameter names and one result column so that produtoPor can run
// each of them. All are limited to the company, since the same code may exist in another one.
constexpr const char* kPorCodigoBarra =
    R"sql(SELECT PRODUTO FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = :EMPRESA AND CODIGO_BARRA = :VALOR)sql";
constexpr const char* kPorReferencia =
    R"sql(SELECT CADASTRO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND REFERENCIA = :VALOR)sql";
constexpr const char* kPorCodigo =
    R"sql(SELECT CADASTRO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :VALOR)sql";

// Outer joins keep a product readable while its classifications are still missing, which is what
// this window is there to correct. Subgroup, group and line are joined by company as well as code;
// tax, item type and fiscal classification by code alone. Unit, genre and service list bring no
// description, so their fields are declared without a description column.
constexpr const char* kProdutoAcerto = R"sql(SELECT P.EMPRESA, P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.SUBGRUPO_PRODUTO,
 CAST(COALESCE(G.DESCRICAO, '') || ' / ' || COALESCE(S.DESCRICAO, '') AS VARCHAR(110)) AS DESCRICAO_SUBGRUPO,
 P.LINHA_PRODUTO, L.DESCRICAO AS DESCRICAO_LINHA, P.TIPO_ITEM_PRODUTO, TI.DESCRICAO AS DESCRICAO_TIPO_ITEM,
 P.GENERO_ITEM_PRODUTO, P.LISTA_SERVICO, P.TRIBUTO_ICMS, T.DESCRICAO AS DESCRICAO_TRIBUTO_ICMS, P.ALIQUOTA_ICMS,
 P.CLASSIFICACAO_FISCAL, C.DESCRICAO AS DESCRICAO_CLASSIFICACAO_FISCAL, P.ALIQUOTA_IPI, P.ESTOQUE, P.PRECO_VENDA,
 P.INATIVO, P.TIPO, P.CODIGO_EXCECAO_NCM, P.ACERTO_CADASTRO
FROM CAD_PRODUTO P
LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO S ON S.EMPRESA = P.EMPRESA AND S.CADASTRO = P.SUBGRUPO_PRODUTO
LEFT OUTER JOIN CAD_GRUPO_PRODUTO G ON G.EMPRESA = S.EMPRESA AND G.CADASTRO = S.GRUPO_PRODUTO
LEFT OUTER JOIN CAD_LINHA_PRODUTO L ON L.EMPRESA = P.EMPRESA AND L.CADASTRO = P.LINHA_PRODUTO
LEFT OUTER JOIN CAD_TRIBUTO_ICMS T ON T.CADASTRO = P.TRIBUTO_ICMS
LEFT OUTER JOIN CAD_TIPO_ITEM_PRODUTO TI ON TI.CADASTRO = P.TIPO_ITEM_PRODUTO
LEFT OUTER JOIN CAD_CLASSIFICACAO_FISCAL C ON C.CADASTRO = P.CLASSIFICACAO_FISCAL
WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO)sql";

// The group / subgroup description, as the subgroup field shows it.
constexpr const char* kNomeSubgrupo =
    "COALESCE((SELECT G.DESCRICAO FROM CAD_GRUPO_PRODUTO G WHERE G.EMPRESA = CAD_SUBGRUPO_PRODUTO.EMPRESA AND "
    "G.CADASTRO = CAD_SUBGRUPO_PRODUTO.GRUPO_PRODUTO), '') || ' / ' || COALESCE(DESCRICAO, '')";
// Long texts: their first 150 characters.
constexpr const char* kTextoCurto = "CAST(SUBSTRING(DESCRICAO FROM 1 FOR 150) AS VARCHAR(150))";

// Three sets of data meet here: the product record held by the base, movimento_ with the reason
// and employee chosen on screen, and the pair cabeca_ and item_ that is written to the database.
// grava checks the first two, builds the pair from them through preparaMovimento and saves product
// and movement together.
class Tfrmcad_produto_acerto : public JanelaAcerto {
public:
    explicit Tfrmcad_produto_acerto(QWidget* pai)
        : JanelaAcerto(pai, QStringLiteral("frmcad_produto_acerto"),
                       QStringLiteral("Acerto do Cadastro do Produto (SPED FISCAL)"), QStringLiteral("frmcad_produto"),
                       "CAD_PRODUTO") {
        provider().setSql(kProdutoAcerto);
        registra_tratamento_erro(cabeca_, QStringLiteral("MOV_MOVIMENTACAO_ESTOQUE"));
        registra_tratamento_erro(item_, QStringLiteral("MOV_IT_MOVIMENTACAO_ESTOQUE"));
        // The movement is only ever appended from this window, so its two sources need no rows
        // read. Both are also registered for the history, as separate tables from the product.
        for (auto* p : {&fonte_cabeca_, &fonte_item_}) {
            p->setEmptySql();
            registra_historico_provider(*p);
        }
        cabeca_.setProvider(&fonte_cabeca_);
        item_.setProvider(&fonte_item_);
        // Has to run before the reason and employee fields are created further down, since these
        // are bound to movimento_ and need its columns and its row.
        montaMovimento();

        montaChave("edtproduto", rotuloProduto(), false);
        ui::Formulario f(this, registro());
        f.adiciona(ui::edit("edtdescricao", QStringLiteral("Descrição do Produto"), "DESCRICAO", 600)
                       .maiusculas()
                       .obrigatorio()
                       .maximo(120),
                   corpo());
        using forms::Catalogo;
        const auto vazio = [] { return QString(); };
        Catalogo unidade{QStringLiteral("frmcad_unidade_medida_produto"),
                         QStringLiteral("frmcons_unidade_medida_produto"), "CAD_UNIDADE_MEDIDA_PRODUTO", "DESCRICAO",
                         true};
        unidade.largura_texto = 3;
        unidade.semente = vazio;
        campoCodigo(corpo(), "edtunidade", QStringLiteral("UN"), "UNIDADE", "edtdescricao_unidade",
                    QStringLiteral("Descrição da Unidade"), "", unidade, 50);
        Catalogo subgrupo{QStringLiteral("frmcad_subgrupo_produto"), QStringLiteral("frmcons_subgrupo_produto"),
                          "CAD_SUBGRUPO_PRODUTO", kNomeSubgrupo, true};
        // Leaves out the rows with code 0 or below, so they cannot be chosen as a subgroup; the
        // line catalog does the same.
        subgrupo.condicao = "CADASTRO > 0";
        campoCodigo(corpo(), "edtsubgrupo_produto", QStringLiteral("SubGrupo"), "SUBGRUPO_PRODUTO",
                    "edtdescricao_subgrupo_produto", QStringLiteral("Descrição do SubGrupo do Produto"),
                    "DESCRICAO_SUBGRUPO", subgrupo);
        Catalogo linha{QStringLiteral("frmcad_linha_produto"), QStringLiteral("frmcons_linha_produto"),
                       "CAD_LINHA_PRODUTO", "DESCRICAO", true};
        linha.condicao = "CADASTRO > 0";
        campoCodigo(corpo(), "edtlinha_produto", QStringLiteral("Linha"), "LINHA_PRODUTO",
                    "edtdescricao_linha_produto", QStringLiteral("Descrição da Linha do Produto"), "DESCRICAO_LINHA",
                    linha);
        // Item types and genres start at code 0: only "none" (-1) comes back empty.
        Catalogo tipo{QStringLiteral("frmcad_tipo_item_produto"), QStringLiteral("frmcons_tipo_item_produto"),
                      "CAD_TIPO_ITEM_PRODUTO", "DESCRICAO", false, -1};
        tipo.semente = vazio;
        campoCodigo(corpo(), "edttipo_item_produto", QStringLiteral("Tipo do Item"), "TIPO_ITEM_PRODUTO",
                    "edtdescricao_tipo_item_produto", QStringLiteral("Descrição do Tipo do Item do Produto"),
                    "DESCRICAO_TIPO_ITEM", tipo);
        Catalogo genero{QStringLiteral("frmcad_genero_item_produto"), QStringLiteral("frmcons_genero_item_produto"),
                        "CAD_GENERO_ITEM_PRODUTO", kTextoCurto, false, -1};
        genero.semente = vazio;
        // The genre has no description column in the product query, so its box is handed over by
        // defineCaixaNome, with line breaks replaced to fit a one-line field. The findChild in the
        // argument finds the box because C++17 evaluates the campoCodigo call, which creates it,
        // before the arguments of the call chained to it.
        campoCodigo(corpo(), "edtgenero_item_produto", QStringLiteral("Gênero do Item"), "GENERO_ITEM_PRODUTO",
                    "edtdescricao_genero_item_produto",
                    QStringLiteral("Descrição do Gênero do Item da Mercadoria / Serviço"), "", genero)
            ->defineCaixaNome(findChild<QLineEdit*>(QStringLiteral("edtdescricao_genero_item_produto")),
                              [](const QString& t) { return substitui_quebra_linha(t); });
        Catalogo lista{QStringLiteral("frmcad_lista_servico"), QStringLiteral("frmcons_lista_servico"),
                       "CAD_LISTA_SERVICO", kTextoCurto};
        lista.largura_texto = 5;
        lista.semente = vazio;
        // Handled like the genre: a long description without a column of its own, shortened by
        // kTextoCurto and shown on one line.
        campoCodigo(corpo(), "edtlista_servico", QStringLiteral("Lista Serviço"), "LISTA_SERVICO",
                    "edtdescricao_lista_servico", QStringLiteral("Descrição da Lista de Serviço"), "", lista)
            ->defineCaixaNome(findChild<QLineEdit*>(QStringLiteral("edtdescricao_lista_servico")),
                              [](const QString& t) { return substitui_quebra_linha(t); });
        Catalogo tributo{QStringLiteral("frmcad_tributo_icms"), QStringLiteral("frmcons_tributo_icms"),
                         "CAD_TRIBUTO_ICMS"};
        // The tax code is a text three characters wide, leading zeros included: grava compares it
        // with "000", not with the number 0.
        tributo.largura_texto = 3;
        tributo.pesquisa_descricao = true;
        campoCodigo(corpo(), "edttributo_icms", QStringLiteral("Tributo ICMS"), "TRIBUTO_ICMS",
                    "edtdescricao_tributo_icms", QStringLiteral("Descrição da Situação Tributária do ICMS"),
                    "DESCRICAO_TRIBUTO_ICMS", tributo, 50);
        Catalogo ncm{QStringLiteral("frmcad_classificacao_fiscal_produto"),
                     QStringLiteral("frmcons_classificacao_fiscal_produto"), "CAD_CLASSIFICACAO_FISCAL"};
        ncm.largura_texto = 10;
        campoCodigo(corpo(), "edtclassificacao_fiscal", QStringLiteral("Classificação"), "CLASSIFICACAO_FISCAL",
                    "edtdescricao_classificacao_fiscal",
                    QStringLiteral("Descrição da Classificação Fiscal do Produto"),
                    "DESCRICAO_CLASSIFICACAO_FISCAL", ncm, 100);

        auto* numeros = new QHBoxLayout;
        const ui::FormatoCampo duas{QStringLiteral(",0.00"), {}, {}};
        f.adiciona(ui::edit("edtaliquota_icms", QStringLiteral("Alíquota Icms"), "ALIQUOTA_ICMS", 80).comFormato(duas),
                   numeros);
        f.adiciona(ui::edit("edtaliquota_ipi", QStringLiteral("Alíquota IPI"), "ALIQUOTA_IPI", 80).comFormato(duas),
                   numeros);
        f.adiciona(ui::edit("edtpreco_venda", QStringLiteral("Preço Venda"), "PRECO_VENDA", 100).comFormato(duas),
                   numeros);
        auto* estoque = f.adiciona(
            ui::edit("edtestoque", QStringLiteral("Estoque"), "ESTOQUE", 100).comFormato({QStringLiteral(",0.000"), {}, {}}),
            numeros);
        // The balance is for display: it changes through the movement line, so it takes neither
        // typing nor focus.
        f.ligacao(QStringLiteral("edtestoque"))->defineSomenteLeitura(true);
        estoque->setFocusPolicy(Qt::NoFocus);
        auto* rotuloQuantidade = new QLabel(QStringLiteral("Quantidade"), this);
        // Not bound to the record, because the quantity is no column of the product. grava reads
        // it through quantidadeDigitada and aoLimpar empties it.
        edtquantidade_ = new QLineEdit(this);
        edtquantidade_->setObjectName(QStringLiteral("edtquantidade"));
        edtquantidade_->setMaximumWidth(100);
        ui::aplicaEstiloFoco(edtquantidade_);
        auto* q = new QVBoxLayout;
        q->addWidget(rotuloQuantidade);
        q->addWidget(edtquantidade_);
        numeros->addLayout(q);
        numeros->addStretch();
        corpo()->addLayout(numeros);

        // The movement a typed quantity makes: its reason and the employee answering for it.
        Catalogo motivo{QStringLiteral("frmcad_movimentacao_estoque"), QStringLiteral("frmcons_movimentacao_estoque"),
                        "CAD_MOVIMENTACAO_ESTOQUE", "DESCRICAO", true};
        // Passing movimento_ binds the field to that dataset instead of the product record, so
        // choosing a reason does not count as a change to the product. The employee field below
        // does the same.
        campoCodigo(corpo(), "edtmotivo_movimentacao_estoque", QStringLiteral("Motivo"), "MOTIVO",
                    "edtdescricao_motivo_movimentacao", QStringLiteral("Descrição do Motivo da Movimentação"),
                    "DESCRICAO_MOTIVO", motivo, 80, &movimento_);
        Catalogo funcionario{QStringLiteral("frmcad_pessoa"), QStringLiteral("frmcons_pessoa"), "CAD_PESSOA", "NOME"};
        funcionario.condicao = "TIPO_FUNCIONARIO = '2'";
        // The person lookup is shared and is steered by global flags that other windows set too,
        // so all of them are set again right before it opens, leaving employees alone switched on.
        funcionario.antes_consulta = [] {
            consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_transportadoras =
                consulta_convenios = false;
            consulta_funcionarios = true;
        };
        campoCodigo(corpo(), "edtfuncionario", QStringLiteral("Funcionário"), "FUNCIONARIO", "edtnome_funcionario",
                    QStringLiteral("Nome do Funcionário"), "NOME_FUNCIONARIO", funcionario, 80, &movimento_);
        montaBotoes();
    }

protected:
    void parametrosLeitura(int codigo) override {
        provider().param("EMPRESA") = empresa_atual;
        provider().param("CADASTRO") = codigo;
    }

    // Empties what the base does not know about: the quantity and the choices for the movement.
    // The row of movimento_ is blanked and not deleted, because the fields on screen are bound to
    // it. cancel comes first to drop an edit left open, and post leaves the row in a settled
    // state.
    void aoLimpar() override {
        edtquantidade_->clear();
        movimento_.cancel();
        movimento_.edit();
        for (const char* c : {"MOTIVO", "DESCRICAO_MOTIVO", "FUNCIONARIO", "NOME_FUNCIONARIO"}) {
            movimento_.fieldByName(c).setValue(db::Value());
        }
        movimento_.post();
    }

    void pesquisaChave() override {
        QString texto = edtchave()->text().trimmed();
        int produto = 0;
        const QString barras = coluna_empresa("TIPO_CODIGO_BARRAS");
        // The company's settings decide how the typed text is read, and the reference setting wins
        // over the barcode type. The order of these tests must match rotuloProduto, or the label
        // would announce another kind of key.
        if (coluna_empresa("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
            texto = texto.toUpper();
            edtchave()->setText(texto);
            produto = produtoPor(kPorReferencia, texto);
            if (produto == 0) {
                // A text that is no reference gets a second chance as a product code: "15" finds
                // product 15 when no reference "15" exists.
                produto = porCodigo(texto);
            }
        } else if (barras == QLatin1String("Simples")) {
            texto = filtra_codigo_barras(texto);
            edtchave()->setText(texto);
            // Barcodes are searched padded to 13 digits while the box keeps the short text: "789"
            // is looked up as "0000000000789", and then, if not found, as product code 789.
            produto = produtoPor(kPorCodigoBarra, completa_zeros_esquerda(texto, 13));
            if (produto == 0) {
                produto = porCodigo(texto);
            }
        } else if (barras == QLatin1String("Grade")) {
            texto = filtra_codigo_barras(texto);
            edtchave()->setText(texto);
            // With a grade the barcode is the only key accepted; there is no second search by
            // product code.
            produto = produtoPor(kPorCodigoBarra, texto);
        } else {
            produto = porCodigo(texto);
        }
        // Reads the box again instead of using texto, since porCodigo may have emptied it. A
        // product of 0 is refused inside abreProduto.
        abreProduto(produto, edtchave()->text());
    }

    void consultaChave() override {
        // The globals are set before the lookup opens because they carry its starting text in and
        // its answer out. A code still not above 0 on return means nothing was chosen, and the
        // window is left alone.
        texto_retorno = registro().fieldByName("DESCRICAO").asString();
        codigo_retorno = 0;
        filtro_relatorio.clear();
        mostra_botao_novo_consulta = false;
        abreTela(QStringLiteral("frmcons_produto_acerto"), this);
        retomaTela();
        if (codigo_retorno <= 0) {
            return;
        }
        // On return the same global holds the text that goes into the key box; for a grade company
        // that text is the barcode searched next.
        const QString texto = texto_retorno.trimmed();
        if (coluna_empresa("TIPO_CODIGO_BARRAS") == QLatin1String("Grade")) {
            // Only a barcode names a grade row: a product chosen otherwise clears the window.
            abreProduto(texto.isEmpty() ? 0 : produtoPor(kPorCodigoBarra, texto), texto);
        } else {
            // The chosen code is searched again within the current company, so one that is not
            // found there becomes 0 and is refused by abreProduto.
            abreProduto(produtoPor(kPorCodigo, codigo_retorno), texto);
        }
    }

    void cadastroChave() override {
        produto_selecionado = 0;
        edicao_produto_xml = false;
        abreTela(QStringLiteral("frmcad_produto"), this);
        retomaTela();
    }

    // Every check comes before the first post, so a refusal leaves the product as typed and builds
    // no movement. After that the order is fixed: post the product, build the movement, verify the
    // row digest, save, and clear the window only on success.
    void grava() override {
        if (!carregado()) {
            recusa(QStringLiteral("Produto não Informado ou Inexistente. Verifique..."), QStringLiteral("edtproduto"));
        }
        auto& r = registro();
        exige({{"DESCRICAO", "Descrição do Produto", "edtdescricao"},
               {"UNIDADE", "Unidade do Produto", "edtunidade"},
               {"SUBGRUPO_PRODUTO", "SubGrupo do Produto", "edtsubgrupo_produto"},
               {"TIPO_ITEM_PRODUTO", "Tipo do Item do Produto", "edttipo_item_produto"},
               {"TRIBUTO_ICMS", "Tributo de ICMS do Produto", "edttributo_icms"}});
        // Any internal rate a state applies: above 0 and below 100.
        if (texto("TRIBUTO_ICMS") == QLatin1String("000") && texto("TIPO") == QLatin1String("Produto")) {
            // Only a "Produto" under tax code "000" needs a rate. 18 passes; 0 or less is reported
            // as not informed, and 100 or more as invalid.
            const double aliquota = r.fieldByName("ALIQUOTA_ICMS").asFloat();
            if (aliquota <= 0) {
                recusa(QStringLiteral("Alíquota de Icms do Produto não Informado. Verifique..."),
                       QStringLiteral("edtaliquota_icms"));
            }
            if (aliquota >= 100) {
                recusa(QStringLiteral("Alíquota de Icms do Produto Inválido. Verifique..."),
                       QStringLiteral("edtaliquota_icms"));
            }
        }
        // Only a negative price is refused; a price of zero is accepted.
        if (r.fieldByName("PRECO_VENDA").asFloat() < 0) {
            recusa(QStringLiteral("Preço de Venda do Produto Negativo. Verifique..."), QStringLiteral("edtpreco_venda"));
        }
        // Read once, before anything is posted: an unreadable number stops the save here, and the
        // same rounded value serves both the check and the movement. Zero means no movement, so
        // reason and employee are not asked for.
        const double quantidade = quantidadeDigitada();
        if (quantidade != 0) {
            confereMovimento(quantidade);
        }
        if (r.state() == db::ClientDataSet::State::Browse) {
            r.edit();
        }
        r.fieldByName("ACERTO_CADASTRO").setValue(QStringLiteral("2"));
        r.post();
        const int produto = r.fieldByName("CADASTRO").asInteger();
        // Called even for a quantity of 0, because it also empties both movement datasets before
        // they are handed to salva.
        preparaMovimento(produto, quantidade);
        // This global names the rows whose digest is handled, here just the product. The digest is
        // verified before salva, while the stored row is still untouched, and rewritten by
        // antesConfirmar once the save has changed it.
        registros_hash = {registro_hash(QStringLiteral("CAD_PRODUTO"),
                                        {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                         {QStringLiteral("CADASTRO"), QString::number(produto)}})};
        verifica_hash_registros(dm->Firebird);
        EtapasGravacao etapas;
        // The stock the movement line moves is part of the row's digest: it is made last.
        etapas.antesConfirmar = [] { grava_hash_registros(dm->Firebird); };
        const bool gravou = salva({&cabeca_, &item_}, etapas);
        // Cleared whether or not the save worked, so that a later save does not handle this
        // product's digest by mistake.
        registros_hash.clear();
        if (!gravou) {
            // The corrections stay for another try; the movement is made again from them.
            cabeca_.cancelUpdates();
            item_.cancelUpdates();
            return;
        }
        btnlimparClick();
    }

private:
    static QString rotuloProduto() {
        // The label follows the same settings, in the same order, as pesquisaChave: reference
        // first, then barcode for "Simples" or "Grade", and the plain code otherwise.
        if (coluna_empresa("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
            return QStringLiteral("Referência");
        }
        const QString barras = coluna_empresa("TIPO_CODIGO_BARRAS");
        return barras == QLatin1String("Simples") || barras == QLatin1String("Grade") ? QStringLiteral("Código de Barra")
                                                                                      : QStringLiteral("Cadastro");
    }

    // The text as a product code; a text that is no number empties the field.
    int porCodigo(const QString& texto) {
        // Returns 0 both for a text that is no number and for a code the company does not have;
        // just the first case empties the box here. Either way abreProduto gives the message.
        const int c = codigoTexto(texto);
        if (c == 0) {
            edtchave()->clear();
            return 0;
        }
        return produtoPor(kPorCodigo, c);
    }

    void abreProduto(int produto, const QString& texto) {
        // The test on the code comes first, so le is not called for 0. A product that cannot be
        // read gets the same message, and the window is cleared in both cases.
        if (produto <= 0 || !le(produto)) {
            mostra_mensagem(QStringLiteral("Produto não Informado ou Inexistente. Verifique..."));
            btnlimparClick();
            return;
        }
        // Shows the reference or barcode the product was found by, which may differ from its
        // internal code.
        edtchave()->setText(texto);
        auto* d = findChild<QLineEdit*>(QStringLiteral("edtdescricao"));
        d->setFocus();
        d->selectAll();
    }

    // Throws even when no control has that name, so the save stops in any case. As it does not
    // return, callers need no return of their own after it.
    [[noreturn]] void foca(const char* controle) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(controle))) {
            w->setFocus();
        }
        throw Abort();
    }

    double quantidadeDigitada() {
        const QString t = edtquantidade_->text().trimmed();
        if (t.isEmpty()) {
            return 0;
        }
        // An empty box was already answered with 0, so a failure here means a text that is no
        // number. The code below relies on recusa not returning: the value is read without another
        // test.
        const std::optional<double> q = ui::leNumero(t);
        if (!q) {
            recusa(QStringLiteral("Quantidade Inválida. Verifique..."), QStringLiteral("edtquantidade"));
        }
        // Rounded to three decimals, as the stock is shown: 2.3456 becomes 2345.6, then 2346, then
        // 2.346. An amount such as 0.0004 becomes 0 and so makes no movement.
        return std::round(*q * 1000.0) / 1000.0;
    }

    // A quantity needs its reason, of the type its sign asks for, and the employee.
    void confereMovimento(double quantidade) {
        // Posts the row first, so that the reason and employee just chosen are read from a settled
        // row and not from an edit still open.
        movimento_.post();
        const auto valor = [&](const char* c) {
            const db::Field& f = movimento_.fieldByName(c);
            return f.isNull() ? QString() : f.asString();
        };
        // Missing values are treated one at a time: the first one found gets the focus and ends
        // the save.
        if (verifica_campo_nao_informado(valor("MOTIVO"), QStringLiteral("Motivo da Movimentação do Estoque"))) {
            foca("edtmotivo_movimentacao_estoque");
        }
        if (verifica_campo_nao_informado(valor("FUNCIONARIO"), QStringLiteral("Funcionário"))) {
            foca("edtfuncionario");
        }
        // CONTROLA_ESTOQUE is not among the columns read for the window, so it is fetched here for
        // the product on screen.
        db::Statement controle(dm->Firebird, R"sql(SELECT CONTROLA_ESTOQUE FROM CAD_PRODUTO
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
        controle.param("EMPRESA") = empresa_atual;
        controle.param("CADASTRO") = registro().fieldByName("CADASTRO").asInteger();
        controle.execute();
        // The stock triggers move only controlled products: a line would change nothing.
        if (!controle.next() || controle.field(0).asString() != QLatin1String("2")) {
            recusa(QStringLiteral("Produto sem Controle de Estoque: a Quantidade não Pode ser Lançada. Verifique..."),
                   QStringLiteral("edtquantidade"));
        }
        db::Statement st(dm->Firebird, R"sql(SELECT TIPO_MOVIMENTACAO_ESTOQUE FROM CAD_MOVIMENTACAO_ESTOQUE
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = movimento_.fieldByName("MOTIVO").asInteger();
        st.execute();
        // A reason not found in this company gives an empty type, which matches neither direction
        // and is therefore refused for both signs.
        const QString tipo = st.next() ? st.field(0).asString().trimmed() : QString();
        // The sign and the reason must agree because the line stores the amount without its sign:
        // 5 needs an "Entrada" reason and -5 a "Saída" one. Otherwise the balance would move the
        // wrong way.
        if (quantidade > 0 && tipo != QLatin1String("Entrada")) {
            recusa(QStringLiteral("Quantidade Positiva Exige um Motivo de Entrada. Verifique..."),
                   QStringLiteral("edtmotivo_movimentacao_estoque"));
        }
        // QStringLiteral is used here because of the accent: QLatin1String reads one byte per
        // character and would break the "í" of a UTF-8 source into two.
        if (quantidade < 0 && tipo != QStringLiteral("Saída")) {
            recusa(QStringLiteral("Quantidade Negativa Exige um Motivo de Saída. Verifique..."),
                   QStringLiteral("edtmotivo_movimentacao_estoque"));
        }
    }

    // Sets a column only when the table has it; an absent one is skipped in silence. Columns the
    // movement cannot do without are set through fieldByName instead.
    static void defineSeExiste(db::ClientDataSet& ds, const char* campo, const db::Value& v) {
        if (db::Field* f = ds.findField(campo)) {
            f->setValue(v);
        }
    }

    // The movement head and its one line, to be applied with the product.
    void preparaMovimento(int produto, double quantidade) {
        // Closing and opening again discards whatever an earlier attempt left in the two datasets.
        // This comes before the test for 0, so a save without a quantity carries no old movement
        // along.
        for (auto* ds : {&cabeca_, &item_}) {
            ds->close();
            ds->open();
        }
        if (quantidade == 0) {
            return;
        }
        // Costs are not read for the window, and the balance may have moved since the product was
        // opened, so all four values come fresh from the table. The product's corrections are not
        // yet saved at this point: the line takes the sale price as stored, not as typed.
        db::Statement p(dm->Firebird, R"sql(SELECT ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, PRECO_VENDA FROM CAD_PRODUTO
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
        p.param("EMPRESA") = empresa_atual;
        p.param("CADASTRO") = produto;
        p.execute();
        p.next();
        const double estoque = p.field(0).asDouble();
        const auto arredonda = [](double v, double fator) { return std::round(v * fator) / fator; };
        // One number is drawn and used in both rows, which is what ties the line to its head. It
        // is drawn only after the test for 0, so a save without a quantity uses none up.
        const int numero = static_cast<int>(gera_proximo_codigo(dm->Firebird, QStringLiteral("MOV_MOVIMENTACAO_ESTOQUE")));
        cabeca_.append();
        cabeca_.fieldByName("EMPRESA").setValue(empresa_atual);
        cabeca_.fieldByName("NUMERO").setValue(numero);
        cabeca_.fieldByName("DATA").setValue(relogio().date());
        defineSeExiste(cabeca_, "FUNCIONARIO", movimento_.fieldByName("FUNCIONARIO").value());
        defineSeExiste(cabeca_, "STATUS", QStringLiteral("Pendente"));
        cabeca_.post();
        item_.append();
        item_.fieldByName("EMPRESA").setValue(empresa_atual);
        item_.fieldByName("NUMERO").setValue(numero);
        defineSeExiste(item_, "SEQ", 1);
        item_.fieldByName("PRODUTO").setValue(produto);
        // The line's barcode column receives the product code as text: product 15 is written as
        // "15".
        item_.fieldByName("CODIGO_BARRA").setValue(QString::number(produto));
        // The reason's type gives the direction: the line holds the amount.
        item_.fieldByName("QUANTIDADE").setValue(std::abs(quantidade));
        item_.fieldByName("MOTIVO_MOVIMENTACAO_ESTOQUE").setValue(movimento_.fieldByName("MOTIVO").asInteger());
        // Costs keep three decimals and the sale price two: the factor 1000 turns 4.56789 into
        // 4.568, and 100 turns it into 4.57.
        defineSeExiste(item_, "PRECO_CUSTO", arredonda(p.field(1).asDouble(), 1000));
        defineSeExiste(item_, "CUSTO_MEDIO", arredonda(p.field(2).asDouble(), 1000));
        defineSeExiste(item_, "PRECO_VENDA", arredonda(p.field(3).asDouble(), 100));
        defineSeExiste(item_, "ESTOQUE_ATUAL", estoque);
        // Uses the signed quantity, unlike QUANTIDADE above. With a stock of 10 and -2.5 typed,
        // the line holds an amount of 2.5, a balance before of 10 and a balance after of 7.5.
        defineSeExiste(item_, "ESTOQUE_ATUALIZADO", arredonda(estoque + quantidade, 1000));
        item_.post();
    }

    // Builds a dataset that lives in memory, with no provider behind it. The columns have to be
    // declared before createDataSet.
    void montaMovimento() {
        const auto campo = [&](const char* nome, db::ColumnInfo::Type tipo, int tamanho) {
            db::FieldDef f;
            f.name = nome;
            f.type = tipo;
            f.size = tamanho;
            movimento_.addFieldDef(f);
        };
        campo("MOTIVO", db::ColumnInfo::Type::Integer, 0);
        campo("DESCRICAO_MOTIVO", db::ColumnInfo::Type::String, 50);
        campo("FUNCIONARIO", db::ColumnInfo::Type::Integer, 0);
        campo("NOME_FUNCIONARIO", db::ColumnInfo::Type::String, 80);
        movimento_.createDataSet();
        // One blank row is posted and kept for the life of the window: the two fields are bound to
        // it, and aoLimpar edits it instead of adding another.
        movimento_.append();
        movimento_.post();
    }

    // The providers are declared before the datasets that point to them. Members are destroyed in
    // reverse order, so the datasets go first and do not outlive their source.
    db::Provider fonte_cabeca_{dm->Firebird, "MOV_MOVIMENTACAO_ESTOQUE"};
    db::Provider fonte_item_{dm->Firebird, "MOV_IT_MOVIMENTACAO_ESTOQUE"};
    db::ClientDataSet cabeca_;
    db::ClientDataSet item_;
    // Holds the reason and employee chosen on screen. It is not passed to salva; preparaMovimento
    // copies its values into the head and the line.
    db::ClientDataSet movimento_;
    QLineEdit* edtquantidade_ = nullptr;
};

}  // namespace

// Makes the window available to abreTela under this name. The window is built at each opening, so
// the key label is worked out again from the company's settings of that moment.
void registra_tela_produto_acerto() {
    registerScreen(QStringLiteral("frmcad_produto_acerto"), QStringLiteral("Acerto do Cadastro do Produto (SPED FISCAL)"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmcad_produto_acerto>(pai);
                   });
}

}  // namespace zx::estoque
