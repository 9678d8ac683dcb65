/*
 * Links one item of a supplier's invoice to a registered product and stores that link as a row.
 * The item arrives in shared global variables; the window copies them to its fields when first
 * shown, and a lookup, a search or the product registration refills the "found product" globals,
 * from which preencheRelacionado redraws the lower box. The code in edtcodigo_cadastro is what
 * counts at the end: confirmar reads it from the field, not from the globals. The search field is
 * guarded by pesquisaAoEntrar_, the text last searched or accepted, so leaving the field does not
 * repeat a search. Callers fill the item's globals first and then go through relaciona_item_xml.
 */
#include "registrations/produtos/relacionamento_xml.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "registrations/consultas/busca_produto.h"
#include "registrations/produtos/cadastro_produto.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zx::produtos {
namespace {

QString u8rx(const char* s) {
    return QString::fromUtf8(s);
}

// "Stop": the warning with the abort option, and the action ends.
[[noreturn]] void para(const QString& mensagem) {
    // The message comes before the throw, so the user has read the reason by the time the action
    // unwinds. Callers use this as a guard without a return: nothing after the call runs.
    mostra_mensagem(mensagem, true);
    throw Abort();
}

// An empty text counts as not numeric, so editar can test once and then tell "nothing chosen" from
// "bad code" by isEmpty. "120" passes; "12A" and "" do not.
bool so_digitos(const QString& s) {
    if (s.isEmpty()) {
        return false;
    }
    for (const QChar c : s) {
        if (!c.isDigit()) {
            return false;
        }
    }
    return true;
}

}  // namespace

Tfrmnota_fiscal_compra_relacionamento_xml::Tfrmnota_fiscal_compra_relacionamento_xml(QWidget* parent)
    : ui::Janela(parent) {
    setObjectName(QStringLiteral("frmnota_fiscal_compra_relacionamento_xml"));
    // Takes the close and help buttons off the title bar, which leaves "Confirmar" and "Cancelar"
    // as the visible ways out.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    const auto caixa = [&](const char* titulo) {
        auto* g = new QGroupBox(u8rx(titulo), this);
        layout->addWidget(g);
        return g;
    };
    // Adds a caption and its field as one row of the group, creating the group's grid on the first
    // call. Fields marked `leitura` take neither typing nor focus, so Tab passes over them.
    const auto campo = [](QGroupBox* g, const char* nome, const char* rotulo, bool leitura) {
        auto* grid = qobject_cast<QGridLayout*>(g->layout());
        if (!grid) {
            grid = new QGridLayout(g);
        }
        auto* e = new QLineEdit(g);
        e->setObjectName(QLatin1String(nome));
        if (leitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        // Read once before anything is added: placing the caption already makes the grid grow, and
        // a second reading would put the field one row below it.
        const int linha = grid->rowCount();
        grid->addWidget(new QLabel(u8rx(rotulo), g), linha, 0);
        grid->addWidget(e, linha, 1);
        return e;
    };
    auto* xml = caixa("  INFORMAÇÕES DO ARQUIVO XML  ");
    edtxml_codigo = campo(xml, "edtxml_codigo", "Código do Produto:", true);
    edtxml_descricao = campo(xml, "edtxml_descricao", "Descrição do Produto:", true);
    edtxml_codigo_barras = campo(xml, "edtxml_codigo_barras", "Código de Barras:", true);
    edtxml_um = campo(xml, "edtxml_um", "U.M.:", true);
    edtxml_ncm = campo(xml, "edtxml_ncm", "Classificação Fiscal:", true);
    edtxml_cest = campo(xml, "edtxml_cest", "CEST:", true);
    edtfornecedor = campo(xml, "edtfornecedor", "Fornecedor:", true);
    edtfornecedor_nome = campo(xml, "edtfornecedor_nome", "", true);
    auto* rel = caixa("  INFORME O RELACIONAMENTO  ");
    edtcodigo_pesquisa = campo(rel, "edtcodigo_pesquisa", "Código (pesquisa):", false);
    edtcodigo_cadastro = campo(rel, "edtcodigo_cadastro", "Cadastro:", true);
    edtreferencia = campo(rel, "edtreferencia", "Referência:", true);
    edtcodigo_barras = campo(rel, "edtcodigo_barras", "Código de Barras:", true);
    edtdescricao = campo(rel, "edtdescricao", "Descrição:", true);
    edtum = campo(rel, "edtum", "U.M.:", true);
    edtncm = campo(rel, "edtncm", "Classificação Fiscal:", true);
    lblinativo = new QLabel(QStringLiteral("INATIVO"), rel);
    lblinativo->setObjectName(QStringLiteral("lblinativo"));
    lblinativo->setStyleSheet(QStringLiteral("color: red"));
    lblinativo->hide();
    rel->layout()->addWidget(lblinativo);
    // The parent must already have a layout: `rel` got its grid from the campo calls, and the
    // window has the vertical one. Without autoDefault, Enter in the search field does not press
    // one of these buttons. Buttons with tabStop false take focus by mouse only, so Tab goes from
    // the search field on to "Confirmar".
    const auto botao = [&](QWidget* pai, const char* nome, const char* texto, bool tabStop) {
        auto* b = new QPushButton(u8rx(texto), pai);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        if (!tabStop) {
            b->setFocusPolicy(Qt::ClickFocus);
        }
        pai->layout()->addWidget(b);
        return b;
    };
    btnnovo = botao(rel, "btnnovo", "Novo", false);
    btneditar = botao(rel, "btneditar", "Editar", false);
    btnpesquisar = botao(rel, "btnpesquisar", "Pesquisar", false);
    auto* aviso = new QLabel(
        u8rx("ATENÇÃO!!! Não foi possível importar o produto automaticamente. Utilize a pesquisa para encontrar o "
             "produto (caso ele já esteja cadastrado) ou clique em \"Novo\" para cadastrá-lo. Após informar o produto "
             "que deseja relacionar, clique em confirmar para memorizar o relacionamento. Antes de confirmar, você "
             "pode ainda editar o cadastro do produto selecionado."),
        this);
    aviso->setWordWrap(true);
    aviso->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(aviso);
    btnconfirmar = botao(this, "btnconfirmar", "Confirmar", true);
    btncancelar = botao(this, "btncancelar", "Cancelar", true);

    // The actions may end by throwing Abort (see para), so the buttons start them through executa
    // instead of calling them directly.
    connect(btnnovo, &QPushButton::clicked, this, [this] { executa([this] { novo(); }); });
    connect(btneditar, &QPushButton::clicked, this, [this] { executa([this] { editar(); }); });
    connect(btnpesquisar, &QPushButton::clicked, this, [this] { executa([this] { pesquisar(); }); });
    connect(btnconfirmar, &QPushButton::clicked, this, [this] { executa([this] { confirmar(); }); });
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The filter is what notices the field being entered and left; without it a typed code would
    // not be searched on leaving.
    edtcodigo_pesquisa->installEventFilter(this);
    edtcodigo_pesquisa->setFocusPolicy(Qt::StrongFocus);
    // In the search field F3 edits the product shown and F4 searches one.
    defineTecla(Qt::Key_F3, [this] {
        if (focusWidget() == edtcodigo_pesquisa) {
            editar();
        }
    });
    defineTecla(Qt::Key_F4, [this] {
        if (focusWidget() == edtcodigo_pesquisa) {
            pesquisar();
        }
    });
}

// Shows whatever the found-product globals hold at this moment, so a lookup must have succeeded
// just before. The barcode and the description travel in texto_auxiliar_produto and
// texto_auxiliar_produto_2. The search text is left alone; callers set it themselves.
void Tfrmnota_fiscal_compra_relacionamento_xml::preencheRelacionado() {
    edtcodigo_cadastro->setText(codigo_produto_encontrado);
    edtreferencia->setText(referencia_produto_encontrado);
    edtcodigo_barras->setText(texto_auxiliar_produto);
    edtdescricao->setText(texto_auxiliar_produto_2);
    edtum->setText(unidade_produto_encontrado);
    edtncm->setText(formata_ncm(classificacao_fiscal_produto_encontrado));
    lblinativo->setVisible(inativo_produto_encontrado);
}

// Empties the fields only, not the globals. The empty edtcodigo_cadastro is the mark of "no
// product chosen" that confirmar, editar and saiPesquisa test.
void Tfrmnota_fiscal_compra_relacionamento_xml::limpaRelacionado() {
    for (QLineEdit* e : {edtcodigo_cadastro, edtreferencia, edtcodigo_barras, edtdescricao, edtum, edtncm}) {
        e->clear();
    }
    lblinativo->hide();
}

void Tfrmnota_fiscal_compra_relacionamento_xml::focaDepoisDaEscolha() {
    // Leaving the search field for "Confirmar" searches what it holds; a window that just closed
    // over this one may not have given the focus back yet, so no focus change would say so.
    if (!edtcodigo_pesquisa->text().isEmpty() && focusWidget() == edtcodigo_pesquisa && !saiCampo()) {
        return;
    }
    (edtcodigo_pesquisa->text().isEmpty() ? static_cast<QWidget*>(edtcodigo_pesquisa) : btnconfirmar)->setFocus();
}

// Runs the search for a field being left, whether the filter saw the focus go or
// focaDepoisDaEscolha asks for it. False means the code was not found and the focus is on its way
// back to the field.
bool Tfrmnota_fiscal_compra_relacionamento_xml::saiCampo() {
    edtcodigo_pesquisa->setStyleSheet(QString());
    bool ok = true;
    executa([&] { ok = saiPesquisa(); });
    if (!ok) {
        // Posted because this can run while the FocusOut is still being delivered; the focus is
        // taken back once that change has finished.
        QTimer::singleShot(0, edtcodigo_pesquisa, [this] { edtcodigo_pesquisa->setFocus(); });
    }
    return ok;
}

void Tfrmnota_fiscal_compra_relacionamento_xml::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    // A window can receive more than one show event. Filling the fields again would discard the
    // product chosen meanwhile and, in the automatic mode, register and confirm a second time.
    if (mostrada_) {
        return;
    }
    mostrada_ = true;
    edtfornecedor->setText(QString::number(fornecedor_nota_compra));
    edtfornecedor_nome->setText(descricao_pessoa_importacao);
    edtxml_codigo->setText(codigo_produto_xml_importado);
    edtxml_descricao->setText(descricao_produto_xml_importado);
    edtxml_codigo_barras->setText(codigo_barra_produto_xml_importado);
    edtxml_um->setText(unidade_produto_xml_importado);
    edtxml_ncm->setText(formata_ncm(ncm_produto_xml_importado));
    edtxml_cest->setText(formata_cest(cest_produto_xml_importado));
    preencheRelacionado();
    // With a product already found, the supplier's code goes into the search field and the call
    // below searches it at once if the field has the focus. With none, the field stays empty and
    // receives the focus.
    edtcodigo_pesquisa->setText(codigo_produto_encontrado.isEmpty() ? QString() : codigo_produto_xml_importado);
    focaDepoisDaEscolha();
    // Automatic mode: the item is registered and confirmed without a click. Both steps share one
    // executa, so an Abort in novo also skips confirmar.
    if (verifica_parametro_empresa(QStringLiteral("GRAVA_ESPELHO_XML_COMPRA"))) {
        executa([this] {
            novo();
            confirmar();
        });
    }
}

bool Tfrmnota_fiscal_compra_relacionamento_xml::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtcodigo_pesquisa && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        // A window opened over this one (the lookup, the registration, a message) neither leaves
        // nor enters the field: the text typed before it is still to be searched when it is left.
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        const bool porOutraJanela = razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason;
        if (evento->type() == QEvent::FocusIn) {
            edtcodigo_pesquisa->setStyleSheet(QStringLiteral("background-color: yellow"));
            // Keeps the text as it was on entry, so that saiPesquisa can tell an edited code from
            // one merely passed through.
            if (!porOutraJanela) {
                pesquisaAoEntrar_ = edtcodigo_pesquisa->text();
            }
        } else if (!porOutraJanela) {
            saiCampo();
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

// Leaving the search field searches a changed text as a barcode, then as a reference.
bool Tfrmnota_fiscal_compra_relacionamento_xml::saiPesquisa() {
    const QString texto = edtcodigo_pesquisa->text();
    // Unchanged text is skipped only when a product is shown or the field is empty. An unchanged
    // "789" with no product beside it is still searched, otherwise the user could leave with a
    // code that was never resolved.
    if (texto == pesquisaAoEntrar_ && (!edtcodigo_cadastro->text().isEmpty() || texto.isEmpty())) {
        return true;
    }
    pesquisaAoEntrar_ = texto;
    if (texto.isEmpty()) {
        limpaRelacionado();
        return true;
    }
    if (consultas::busca_produto_por_codigo_barra_ou_referencia(texto)) {
        preencheRelacionado();
        return true;
    }
    mostra_mensagem(u8rx("O código informado é inválido."));
    // Field, remembered text and product are emptied together. The next leaving then finds an
    // empty, unchanged field and passes, so the user is not held in it by the same wrong code.
    edtcodigo_pesquisa->clear();
    pesquisaAoEntrar_.clear();
    limpaRelacionado();
    return false;
}

// Hands the item to the product registration through the found-product globals, then takes back
// the code of the saved product. This overwrites any product found earlier, while the fields on
// screen stay as they were until a lookup by the new code succeeds.
void Tfrmnota_fiscal_compra_relacionamento_xml::novo() {
    codigo_produto_encontrado = codigo_produto_xml_importado;
    texto_auxiliar_produto = codigo_barra_produto_xml_importado;
    texto_auxiliar_produto_2 = descricao_produto_xml_importado;
    // The unit is cut to three characters and put in capitals: "unid" becomes "UNI".
    unidade_produto_encontrado = unidade_produto_xml_importado.left(3).toUpper();
    classificacao_fiscal_produto_encontrado = ncm_produto_xml_importado;
    cfop_entrada_produto_encontrado = natureza_operacao_nota_importada;
    texto_configuracao_produto = informacao_adicional_produto_xml_importado;
    origem_icms_item_xml = origem_produto_xml_importado;
    cst_icms_item_xml = cst_icms_produto_xml_importado;
    cst_pis_item_xml = cst_pis_produto_xml_importado;
    cst_cofins_item_xml = cst_cofins_produto_xml_importado;
    cst_ipi_novo_produto = cst_ipi_produto_xml_importado;
    // The two flags tell the registration it is being opened for a new imported item, not for an
    // edit. This one is lowered again as soon as the window closes.
    importacao_em_andamento = true;
    edicao_produto_xml = false;
    const bool aceito = abreCadastroProduto();
    importacao_em_andamento = false;
    // The registration leaves the saved product's code behind; the supplier's code is what was handed.
    const bool salvo = aceito || verifica_parametro_empresa(QStringLiteral("GRAVA_ESPELHO_XML_COMPRA")) ||
                       verifica_parametro_empresa(QStringLiteral("FECHA_CAD_PRODUTO_AUTOMATICO"));
    // A code equal to the supplier's own means the global still holds what was handed over. With
    // "A12" handed and "345" left behind, 345 goes into the search field and is loaded by code.
    if (salvo && codigo_produto_encontrado != edtcodigo_pesquisa->text() &&
        codigo_produto_encontrado != codigo_produto_xml_importado) {
        const QString codigo = codigo_produto_encontrado;
        edtcodigo_pesquisa->setText(codigo);
        // The text is now a registration code, while saiPesquisa searches barcodes and references;
        // remembering it as already accepted keeps the leaving from searching it that way.
        pesquisaAoEntrar_ = codigo;
        if (consultas::busca_produto_por_codigo(codigo)) {
            preencheRelacionado();
        }
    }
    edtcodigo_pesquisa->setFocus();
}

// Opens the registration on the product shown, not on the text being typed. Since para throws, the
// code below the check runs only with a code made of digits.
void Tfrmnota_fiscal_compra_relacionamento_xml::editar() {
    const QString codigo = edtcodigo_cadastro->text().trimmed();
    if (!so_digitos(codigo)) {
        edtcodigo_pesquisa->setFocus();
        para(codigo.isEmpty() ? u8rx("Informe o produto para poder alterá-lo.")
                              : u8rx("O código de cadastro do produto selecionado é inválido. Selecione o produto "
                                     "novamente para poder alterá-lo."));
    }
    importacao_em_andamento = false;
    edicao_produto_xml = true;
    texto_configuracao_produto = informacao_adicional_produto_xml_importado;
    produto_selecionado = codigo.toInt();
    abreCadastroProduto();
    edicao_produto_xml = false;
    // Read again whether or not the edit was saved. This is also how a product activated in the
    // registration loses its "INATIVO" mark, which confirmar insists on.
    if (consultas::busca_produto_por_codigo(codigo)) {
        preencheRelacionado();
    }
    edtcodigo_pesquisa->setFocus();
}

// The product registration, modally; true when it closed with OK (a save was made).
bool Tfrmnota_fiscal_compra_relacionamento_xml::abreCadastroProduto() {
    auto tela = criaTela(QStringLiteral("frmcad_produto"), this);
    if (!tela) {
        return false;
    }
    const bool aceito = tela->exec() == QDialog::Accepted;
    // The registration is destroyed before this window's caption is put back as the current one.
    tela.reset();
    titulo_tela_atual = windowTitle();
    return aceito;
}

void Tfrmnota_fiscal_compra_relacionamento_xml::pesquisar() {
    // Cleared first, so that a text found here after the lookup was put there by this lookup and
    // not by an earlier one.
    texto_retorno.clear();
    codigo_retorno = 0;
    importacao_em_andamento = false;
    // Only a choice counts: a lookup left with Esc keeps its search text behind, and the
    // product globals still hold what was there before (the item handed to "Novo", say).
    bool escolhido = false;
    if (auto tela = criaTela(QStringLiteral("frmcons_produto"), this)) {
        escolhido = tela->exec() == QDialog::Accepted;
        tela.reset();
        if (dm && dm->Firebird.connected()) {
            restaura_tela(dm->Firebird, *this);
        } else {
            titulo_tela_atual = windowTitle();
        }
    }
    if (escolhido && !texto_retorno.isEmpty()) {
        preencheRelacionado();
        edtcodigo_pesquisa->setText(texto_retorno);
        // The chosen product is already on screen, so its text is marked as searched and
        // focaDepoisDaEscolha moves on to "Confirmar" without a second search.
        pesquisaAoEntrar_ = texto_retorno;
    }
    focaDepoisDaEscolha();
}

// Stores one relation row for the product shown and closes the window as accepted. Each check ends
// through para before anything is written.
void Tfrmnota_fiscal_compra_relacionamento_xml::confirmar() {
    // Done before the checks, so a refused confirmation leaves the user in the search field, ready
    // to choose again.
    edtcodigo_pesquisa->setFocus();
    // isHidden reads the label's own state. isVisible would also be false while the window itself
    // is not on screen, and an inactive product could then pass.
    if (!lblinativo->isHidden()) {
        para(u8rx("Produto inativo... Clique em \"Editar\" e ative o produto para conseguir relacioná-lo."));
    }
    const QString produto = edtcodigo_cadastro->text().trimmed();
    if (produto.isEmpty()) {
        para(u8rx("Para confirmar, é necessário informar o produto que deseja relacionar."));
    }
    // Relation rows are numbered per product.
    int seq = 1;
    {
        db::Statement st(dm->Firebird,
                         "SELECT MAX(GF.SEQ) AS SEQ FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR GF WHERE GF.EMPRESA = :EMPRESA "
                         "AND GF.PRODUTO = :PRODUTO");
        st.param("EMPRESA") = db::Value(empresa_atual);
        st.param("PRODUTO") = db::Value(produto.toInt());
        st.execute();
        // MAX over no rows still returns one row, holding null, so the first relation of a product
        // keeps 1. With a highest SEQ of 4 the new row gets 5, whichever supplier the earlier rows
        // belong to.
        if (st.next() && !st.field(0).isNull()) {
            seq = st.field(0).asInteger() + 1;
        }
        st.close();
    }
    db::Statement ins(dm->Firebird,
                      " INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA, "
                      "DESCRICAO_FORNECEDOR)  VALUES (:EMPRESA, :PRODUTO, :SEQ, :FORNECEDOR, :CODIGO_BARRA, "
                      ":DESCRICAO_FORNECEDOR) ");
    ins.param("EMPRESA") = db::Value(empresa_atual);
    ins.param("PRODUTO") = db::Value(produto.toInt());
    ins.param("SEQ") = db::Value(seq);
    ins.param("FORNECEDOR") = db::Value(edtfornecedor->text().toInt());
    // The column receives the supplier's product code, not the barcode of the XML: it is the
    // supplier's code that ties the row to the item.
    ins.param("CODIGO_BARRA") = db::Value(edtxml_codigo->text());
    ins.param("DESCRICAO_FORNECEDOR") = db::Value(edtxml_descricao->text());
    ins.execute();
    ins.close();
    // Reloads the confirmed product by its code, so the found-product globals are refreshed for it
    // before the window closes.
    consultas::busca_produto_por_codigo(produto);
    // Posted: the window may still be opening (the automatic mode confirms from its showing).
    QTimer::singleShot(0, this, &QDialog::accept);
}

// Blocks until the window closes. Within this class only confirmar posts the accept, after its
// insert; "Cancelar" gives false.
bool relaciona_item_xml(QWidget* chamador, const QString& titulo) {
    Tfrmnota_fiscal_compra_relacionamento_xml janela(chamador);
    janela.setWindowTitle(titulo);
    return janela.exec() == QDialog::Accepted;
}

}  // namespace zx::produtos
