/*
 * Drives the entry window of purchase invoices on top of a generic movement window: it lays out
 * the fields, shows and hides parts by invoice type and company switches, checks and saves, looks
 * up and deletes. RegistroNotaCompra adapts the invoice's datasets to the record interface that
 * the base window works with, and the base calls back here through hooks such as novoRegistro,
 * antesLimpar, valida, antesGravar and aposGravar. Whenever a record is opened,
 * aplicaRegistroAberto brings the screen in line with it. Widgets are found by object name
 * throughout, so these names tie the layout, the key handling and the liga_ functions together.
 * Lookups and other windows exchange values through shared globals, which are reset when the
 * window closes.
 */
#include "purchasing/umov_nota_fiscal_compra.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/trava_registro.h"
#include "forms/uconsulta.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"
#include "platform/ui/ligacao_campo.h"
#include "purchasing/importacao_itens_pedido_compra.h"
#include "purchasing/importacao_notfis.h"
#include "purchasing/importacao_cte_compra.h"
#include "purchasing/importacao_nfe_compra.h"
#include "purchasing/partes_nota_compra.h"
#include "purchasing/xml_nota_compra.h"
#include "sales/cabecalho_nota.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx {

// The invoice's own record as the movement window sees it: its datasets, the generator's
// numbering and the invoice's apply.
class RegistroNotaCompra : public forms::RegistroProprioMovimento {
public:
    // The base class is built before the member nota_, so its datasets cannot be passed to the
    // base constructor. They are handed over by usa in the body, when nota_ exists: the header
    // first, then the items, the referenced invoices and the legislation rows.
    explicit RegistroNotaCompra(db::Connection& banco)
        : forms::RegistroProprioMovimento(banco, "MOV_NOTA_FISCAL_COMPRA", {"EMPRESA", "NUMERO"}), nota_(banco) {
        usa(nota_.cdsnota_fiscal_compra,
            {&nota_.cdsit_nota_fiscal_compra, &nota_.cdsit_nota_compra_referenciada, &nota_.cdsit_nota_compra_legislacao},
            nota_.modo_inclusao);
    }

    NotaFiscalCompra& nota() { return nota_; }

protected:
    // The key's values come in the declared order, EMPRESA and then NUMERO, so the number is at
    // index 1. A key with fewer than two values opens number 0.
    void abreChave(const std::vector<db::Value>& chave) override { nota_.abre(chave.size() > 1 ? chave[1].asInteger() : 0); }
    int proximoNumero() override { return nota_.proximo_numero(); }
    // The save reports failure through the flag erro_gravacao and not through a return value, so
    // the flag must be read right after the call.
    bool aplica() override {
        nota_.grava_nota_fiscal_compra();
        return !nota_.erro_gravacao;
    }
    // The receipt and the order an import settles go as well.
    void descartaPendentes() override { nota_.cancela_alteracoes(); }

private:
    // The invoice lives inside the record object, which the base window owns. References obtained
    // through nota() are good only as long as the window is.
    NotaFiscalCompra nota_;
};

namespace {

const QChar kAspasCompra = u'"';

QString colunaEmpresaNotaCompra(const char* coluna) {
    return dm->qryempresa.fieldByName(coluna).asString();
}

// The purchase switches are columns of the company row as well.
QString colunaCompraEmpresa(const char* coluna) {
    // Unlike the helper above, this one accepts a company row without the column and returns an
    // empty text. The callers that compare with "2" then see the switch as off.
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// The value "2" means that the switch is on. The answer decides which fields apresentacao shows
// and where saltoTecla sends the focus, so both must ask here.
bool spedFiscalNotaCompra() {
    return colunaEmpresaNotaCompra("GERA_SPED_FISCAL") == QLatin1String("2");
}

// Names and titles are two parallel lists joined by index in montaLayout, which takes its count
// from this one. A new tab needs an entry at the same position in both.
const char* const kNomesAbasCompra[] = {"tsnota_fiscal",         "tsitens_nota_fiscal",  "tsarquivo_xml",
                                  "tsnota_fiscal_referenciada", "tsdados_adicionais", "tsconhecimento_frete",
                                  "tscontrole_remessa_ind"};
const char* const kTitulosAbasCompra[] = {" Nota Fiscal ",        " Itens da Nota Fiscal ", "Dados do Arq. XML",
                                    " Nota Fiscal Referenciada ", " Dados Adicionais ", "Conhec. de Frete Vinculado",
                                    "Controle de Remessa de Industrialização"};

// This runs while the constructor is still preparing its base class, so janela points to a window
// that does not exist yet. The pointer may be passed on, but nothing of the window may be used
// here.
forms::DeclaracaoJanelaMovimento declaracao_nota_compra(Tfrmmov_nota_fiscal_compra* janela) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = QStringLiteral("frmmov_nota_fiscal_compra");
    d.registro.tabela = "MOV_NOTA_FISCAL_COMPRA";
    d.registro.chave = {"EMPRESA", "NUMERO"};
    d.registro.numero_gerador = true;
    d.titulo = QStringLiteral("Lançamento das Notas Fiscais de Compra");
    d.item = QStringLiteral("Nota Fiscal de Compra");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que a Nota Fiscal de Compra não foi Salva.\r\rDesejas Realmente Sair da Tela e Desfazer a "
        "Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados da Nota Fiscal de Compra foram Alterados.\r\rDesejas Realmente Sair da Tela e "
        "Desfazer as Alterações ?");
    d.grades = {declaracao_grade_itens_compra(janela), declaracao_grade_referenciada_compra(janela),
                declaracao_grade_legislacao_compra(janela)};
    // The positions follow the list just above: 0 is items, 1 referenced invoices, 2 legislation.
    // This is also the order in which RegistroNotaCompra hands over its detail datasets.
    d.grades[0].detalhe = Tfrmmov_nota_fiscal_compra::GradeItens;
    d.grades[1].detalhe = Tfrmmov_nota_fiscal_compra::GradeReferenciada;
    d.grades[2].detalhe = Tfrmmov_nota_fiscal_compra::GradeLegislacao;
    return d;
}

// A label that acts as a link ("Importar Produtos ( F12 )").
QLabel* rotuloLinkCompra(QWidget* pai, const char* nome, const QString& texto) {
    // A QLabel has no clicked signal, so eventFilter reacts to the mouse release and recognises
    // the link by the prefix "lblimportar_" in its name. Mouse tracking makes move events arrive
    // without a pressed button, which the colour change needs.
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setCursor(Qt::PointingHandCursor);
    l->setMouseTracking(true);
    QFont f = l->font();
    f.setBold(true);
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

// Shared by the money and percentage fields so that they all show two decimals at the same width.
ui::Controle valorCompra(const char* nome, const QString& rotulo, const char* coluna) {
    return ui::edit(nome, rotulo, coluna, 90).comFormato({QStringLiteral(",0.00"), QStringLiteral("0.00"), {}});
}

// The two number formats stay empty and only the input mask is given.
ui::Controle dataCompra(const char* nome, const QString& rotulo, const char* coluna) {
    return ui::edit(nome, rotulo, coluna, 80).comFormato({{}, {}, QStringLiteral("##/##/####")});
}

// What the window and its lookups handed each other goes with the window.
void limpaSelecoesCompra() {
    // Called both from done and from the destructor, since a window can be destroyed without
    // passing through done. It only assigns fixed values, so the second run changes nothing.
    numero_documento = 0;
    produto_selecionado = 0;
    cliente_selecionado = 0;
    fornecedor_selecionado = 0;
    cadastra_fornecedor = false;
    altera_fornecedor = false;
    cadastra_transportadora = false;
    altera_transportadora = false;
}

// Eleven groups of four digits give the 44 digits of an access key. The blanks are part of the
// text that the mask shows, and caminhoXmlCompra counts its positions with them.
const QString kMascaraChaveCompra = QStringLiteral("#### #### #### #### #### #### #### #### #### #### ####");

}  // namespace

Tfrmmov_nota_fiscal_compra::Tfrmmov_nota_fiscal_compra(QWidget* pai)
    : forms::JanelaMovimento(declaracao_nota_compra(this), std::make_unique<RegistroNotaCompra>(dm->Firebird), pai) {
    // The cast holds because the initialiser above has just passed a RegistroNotaCompra to the
    // base. The pointer is a shortcut only; the base window remains the owner.
    registroNota_ = static_cast<RegistroNotaCompra*>(&registro());
    setObjectName(QStringLiteral("frmmov_nota_fiscal_compra"));
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao();
    // The layout comes first because everything after it looks for widgets by name. aoAbrir in
    // particular may only be set afterwards: aplicaRegistroAberto uses the status labels and group
    // boxes without testing whether they exist.
    montaLayout();
    registroNota_->aoAbrir = [this] { aplicaRegistroAberto(); };
    aplicaChaves();
    // Set on the header dataset, so the rule runs for each post of the header, including the one
    // antesGravar makes when it changes the status.
    nota().cdsnota_fiscal_compra.beforePost = [](db::ClientDataSet& c) { antes_postar_cabecalho_compra(c); };
    liga_cabecalho_nota_compra(*this);
    liga_totais_nota_compra(*this);
    liga_itens_nota_compra(*this);
    liga_calculos_item_compra(*this);
    liga_referencias_nota_compra(*this);
    liga_xml_nota_compra(*this);
    liga_cidades_cte_compra(*this);
}

// This body runs before the base class is torn down, so the record is still alive and can be told
// to let go. The callback holds this window's pointer and would be called on a half-destroyed
// object if it stayed set.
Tfrmmov_nota_fiscal_compra::~Tfrmmov_nota_fiscal_compra() {
    if (registroNota_) {
        // The family's closing still works the record: nothing of this window may be called then.
        registroNota_->aoAbrir = nullptr;
        // Closed over an imported invoice never saved.
        registroNota_->nota().descarta_xml_importado();
    }
    limpaSelecoesCompra();
}

NotaFiscalCompra& Tfrmmov_nota_fiscal_compra::nota() {
    return registroNota_->nota();
}

int Tfrmmov_nota_fiscal_compra::modo_inclusao() {
    return nota().modo_inclusao;
}

QWidget* Tfrmmov_nota_fiscal_compra::primeiroCampo() const {
    // isVisibleTo answers whether the field would be seen once the window is shown, so the test
    // also works before the first show. When the access key is hidden or not there, the cursor
    // starts at the nature of operation.
    QWidget* chave = campo(QStringLiteral("edtidentificacao_arquivo_xml"));
    return chave && chave->isVisibleTo(this) ? chave : campo(QStringLiteral("edtnatureza_operacao"));
}

void Tfrmmov_nota_fiscal_compra::montaLayout() {
    // The object names given below are used by eventFilter, saltoTecla, aplicaRegistroAberto and
    // the checks of the save. Renaming a field here means changing it there too, and the compiler
    // will not tell.
    resize(1180, 760);
    ui::Formulario& f = formulario();
    // Creates a titled group box and returns its inner layout, so a block can go on adding rows to
    // it. The box itself is found later by name when it has to be shown or hidden.
    const auto caixa = [&](QBoxLayout* onde, const char* nome, const QString& titulo) {
        auto* g = new QGroupBox(titulo, this);
        g->setObjectName(QString::fromLatin1(nome));
        auto* v = new QVBoxLayout(g);
        v->setSpacing(2);
        onde->addWidget(g);
        return v;
    };

    // Top area: number with lookup, status, access key with its buttons, the import links.
    QHBoxLayout* numero = layoutNumero();
    auto* sbconsulta = botaoConsulta(QStringLiteral("sbconsulta"));
    sbconsulta->setToolTip(QStringLiteral("Consulta"));
    // A fixed position among the items the base window has already put into this row; it moves if
    // the base changes that row.
    numero->insertWidget(2, sbconsulta);
    connect(sbconsulta, &QToolButton::clicked, this, [this] { executa([this] { sbconsultaClick(); }); });
    {
        auto* h = new QHBoxLayout;
        f.adiciona(ui::edit("edtidentificacao_arquivo_xml", QStringLiteral("Informe a chave de acesso da NF-e"),
                            "IDENTIFICACAO_ARQUIVO_XML", 380)
                       .comFormato({{}, {}, kMascaraChaveCompra}),
                   h);
        // Inserting at count() - 1 puts each new part before the last item, which stays at the
        // end, and keeps the parts in the order of the calls: a row A, Z becomes A, X, Z and then
        // A, X, Y, Z.
        numero->insertLayout(numero->count() - 1, h);
        for (const auto& [nome, dica] :
             {std::pair{"btnselecionar_arquivo_xml", "Selecionar o Arquivo XML do Fornecedor"},
              std::pair{"btnexcluir_arquivo_xml", "Excluir o Arquivo XML do Fornecedor"}}) {
            auto* b = new QToolButton(this);
            b->setObjectName(QString::fromLatin1(nome));
            b->setToolTip(QString::fromUtf8(dica));
            // The caption follows from the name: a button with "excluir" in its name shows "X",
            // the other "XML".
            b->setText(QString::fromLatin1(nome).contains(QLatin1String("excluir")) ? QStringLiteral("X")
                                                                                    : QStringLiteral("XML"));
            // Without focus on click, pressing the button does not make the field being edited
            // lose its focus.
            b->setFocusPolicy(Qt::NoFocus);
            numero->insertWidget(numero->count() - 1, b);
        }
        auto* links = new QVBoxLayout;
        links->addWidget(rotuloLinkCompra(this, "lblimportar_produtos", QStringLiteral("Importar Produtos ( F12 )")));
        links->addWidget(rotuloLinkCompra(this, "lblimportar_notfis", QStringLiteral("Importar Arquivo NOTFIS")));
        numero->insertLayout(numero->count() - 1, links);
        auto* dif = new QVBoxLayout;
        auto* lbldif = new QLabel(QStringLiteral("% Diferença"), this);
        lbldif->setObjectName(QStringLiteral("lblperc_diferenca_preco_custo"));
        auto* edtdif = new QLineEdit(this);
        edtdif->setObjectName(QStringLiteral("edtperc_diferenca_preco_custo"));
        edtdif->setReadOnly(true);
        edtdif->setFixedWidth(60);
        dif->addWidget(lbldif);
        dif->addWidget(edtdif);
        numero->insertLayout(numero->count() - 1, dif);
        auto* tipo = new QHBoxLayout;
        // The type is bound to its column like other fields, but the combo and its label are
        // hidden at the end of this method. The type comes from the record, starting as "Compra"
        // in novoRegistro.
        f.adiciona(ui::combo("rgtipo_nota_fiscal", QStringLiteral(" Tipo da Nota Fiscal "), "TIPO_NOTA_FISCAL", 170,
                             {QStringLiteral("Compra"), QStringLiteral("Conhecimento de Frete"),
                              QStringLiteral("Energia Elétrica"), QStringLiteral("Serviço")}),
                   tipo);
        numero->insertLayout(numero->count() - 1, tipo);
        for (const char* nome : {"lblstatus", "lblstatus_entrega"}) {
            // Both labels start empty; aplicaRegistroAberto fills them each time a record is
            // opened.
            auto* status = new QLabel(this);
            status->setObjectName(QString::fromLatin1(nome));
            QFont fonte = status->font();
            fonte.setBold(true);
            fonte.setPointSize(fonte.pointSize() + 3);
            status->setFont(fonte);
            status->setStyleSheet(QStringLiteral("color: navy;"));
            numero->addWidget(status);
        }
    }

    std::vector<std::pair<QString, QString>> paginas;
    for (std::size_t i = 0; i < std::size(kNomesAbasCompra); ++i) {
        paginas.emplace_back(QString::fromLatin1(kNomesAbasCompra[i]), QString::fromUtf8(kTitulosAbasCompra[i]));
    }
    QTabWidget* abas = montaAbas(QStringLiteral("pcnota_fiscal"), paginas);
    // The cast relies on each page of montaAbas having a vertical box layout; it is not checked.
    const auto pag = [&](Aba a) { return static_cast<QVBoxLayout*>(pagina(a)->layout()); };

    // " Nota Fiscal ".
    QVBoxLayout* nf = pag(Aba::NotaFiscal);
    // The list after the fields names those that get a lookup button of their own. The same holds
    // for the other rows below.
    adicionaLinha(nf, {{ui::edit("edtnatureza_operacao", QStringLiteral("Natureza"), "NATUREZA_OPERACAO", 80)
                            .comFormato({{}, {}, QStringLiteral("#.###.##")})
                            .obrigatorio(),
                        ui::edit("edtdescricao_natureza_operacao", QStringLiteral("Descrição da Natureza de Operação"),
                                 "DESCRICAO_NATUREZA_OPERACAO", 300),
                        ui::edit("edtnumero_nota_fiscal", QStringLiteral("Nº Nota Fiscal"), "NUMERO_NOTA_FISCAL", 90)
                            .obrigatorio(),
                        ui::edit("edtserie_nota_fiscal", QStringLiteral("Série Nota"), "SERIE_NOTA_FISCAL", 60)
                            .maiusculas()
                            .obrigatorio(),
                        dataCompra("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO"),
                        dataCompra("edtrecebimento", QStringLiteral("Data Recto"), "RECEBIMENTO")},
                       {QStringLiteral("edtnatureza_operacao")}});
    adicionaLinha(nf, {{ui::edit("edtmodelo_documento_fiscal", QStringLiteral("Modelo"), "MODELO_DOCUMENTO_FISCAL", 40)
                            .maiusculas()
                            .obrigatorio(),
                        ui::edit("edtdescricao_modelo_documento", QStringLiteral("Descrição do Modelo do Documento Fiscal"),
                                 "DESCRICAO_MODELO_DOCUMENTO", 330),
                        ui::edit("edtquantidade", QStringLiteral("Volumes"), "QUANTIDADE", 70)
                            .comFormato({QStringLiteral(",0.00"), QStringLiteral("0.00"), {}}),
                        ui::edit("edtpeso_bruto", QStringLiteral("Peso"), "PESO_BRUTO", 80)
                            .comFormato({QStringLiteral(",0.000"), QStringLiteral("0.000"), {}}),
                        ui::edit("edtcubagem", QStringLiteral("Cubagem"), "CUBAGEM", 80)
                            .comFormato({QStringLiteral(",0.000"), QStringLiteral("0.000"), {}})},
                       {QStringLiteral("edtmodelo_documento_fiscal")}});
    // Sender and recipient: the same eight fields each.
    for (const auto& [bloco, titulo, rotuloNome] :
         {std::tuple{"fornecedor", " Remetente ", "Razão Social / Nome do Remetente"},
          std::tuple{"destinatario", " Destinatario ", "Razão Social / Nome do Destinatário"}}) {
        // Widget and column names are derived from the block's word: "nome_%1" with "fornecedor"
        // gives the field "edtnome_fornecedor" and the column "NOME_FORNECEDOR". A third party
        // would need only another entry in the list and columns that follow this pattern.
        const QString b = QString::fromLatin1(bloco);
        // The box of the sender does not follow the pattern: the block "fornecedor" lives in
        // "gbremetente", while "destinatario" gives "gbdestinatario".
        const QByteArray caixaNome = (QStringLiteral("gb") + (b == QLatin1String("fornecedor") ? QStringLiteral("remetente")
                                                                                               : QStringLiteral("destinatario")))
                                         .toLatin1();
        QVBoxLayout* v = caixa(nf, caixaNome.constData(), QString::fromUtf8(titulo));
        const auto nome = [&](const char* c) { return (QStringLiteral("edt") + QString::fromLatin1(c).arg(b)).toLatin1(); };
        const auto col = [&](const char* c) { return QString::fromLatin1(c).arg(b.toUpper()).toLatin1(); };
        // The arrays are named because the field builders take plain character pointers, and a
        // pointer from constData() is good only while its array lives.
        const QByteArray n0 = (QStringLiteral("edt") + b).toLatin1(), c0 = b.toUpper().toLatin1();
        const QByteArray n1 = nome("nome_%1"), c1 = col("NOME_%1");
        const QByteArray n2 = nome("ie_rg_%1"), c2 = col("IE_RG_%1");
        const QByteArray n3 = nome("cnpj_cpf_%1"), c3 = col("CNPJ_CPF_%1");
        const QByteArray n4 = nome("fone_01_%1"), c4 = col("FONE_01_%1");
        const QByteArray n5 = nome("endereco_%1"), c5 = col("ENDERECO_%1");
        const QByteArray n6 = nome("numero_endereco_%1"), c6 = col("NUMERO_ENDERECO_%1");
        const QByteArray n7 = nome("bairro_%1"), c7 = col("BAIRRO_%1");
        // The recipient's city is stored as a code; its name is shown.
        const QByteArray n8 = b == QLatin1String("fornecedor") ? nome("cidade_%1") : nome("nome_cidade_%1");
        const QByteArray c8 = b == QLatin1String("fornecedor") ? col("CIDADE_%1") : col("NOME_CIDADE_%1");
        adicionaLinha(v, {{ui::edit(n0.constData(), QStringLiteral("Código"), c0.constData(), 70).obrigatorio(),
                           ui::edit(n1.constData(), QString::fromUtf8(rotuloNome), c1.constData(), 330).maiusculas(),
                           ui::edit(n2.constData(), QStringLiteral("Insc. Estadual / RG"), c2.constData(), 120),
                           ui::edit(n3.constData(), QStringLiteral("Cnpj / Cpf"), c3.constData(), 130),
                           ui::edit(n4.constData(), QStringLiteral("Fone 01"), c4.constData(), 100)},
                          {QString::fromLatin1(n0)}});
        adicionaLinha(v, {{ui::edit(n5.constData(), QStringLiteral("Endereço"), c5.constData(), 300),
                           ui::edit(n6.constData(), QStringLiteral("Número"), c6.constData(), 60),
                           ui::edit(n7.constData(), QStringLiteral("Bairro"), c7.constData(), 180),
                           ui::edit(n8.constData(), QStringLiteral("Cidade"), c8.constData(), 220)},
                          {}});
    }
    {
        QVBoxLayout* v = caixa(nf, "gbtransportadora", QStringLiteral(" Transportadora "));
        adicionaLinha(v, {{ui::edit("edttransportadora", QStringLiteral("Transportadora"), "TRANSPORTADORA", 70),
                           ui::edit("edtnome_transportadora", QStringLiteral("Razão Social / Nome da Transportadora"),
                                    "NOME_TRANSPORTADORA", 330)
                               .maiusculas(),
                           ui::edit("edtmodalidade_frete", QStringLiteral("Modalidade"), "MODALIDADE_FRETE", 50),
                           ui::edit("edtdescricao_modalidade_frete", QStringLiteral("Descrição da Modalidade do Frete"),
                                    "DESCRICAO_MODALIDADE_FRETE", 250)},
                          {QStringLiteral("edttransportadora"), QStringLiteral("edtmodalidade_frete")}});
    }
    {
        QVBoxLayout* v = caixa(nf, "gbcalculo_imposto", QStringLiteral(" Cálculo do Imposto "));
        adicionaLinha(v, {{valorCompra("edtbase_icms", QStringLiteral("Base Icms"), "BASE_ICMS"),
                           valorCompra("edtvalor_icms", QStringLiteral("Valor Icms"), "VALOR_ICMS"),
                           valorCompra("edtbase_substituicao_tributaria", QStringLiteral("Base S.T."), "BASE_SUBSTITUICAO_TRIBUTARIA"),
                           valorCompra("edtvalor_substituicao_tributaria", QStringLiteral("Valor S.T."),
                                 "VALOR_SUBSTITUICAO_TRIBUTARIA"),
                           valorCompra("edttotal_produto", QStringLiteral("Produtos"), "TOTAL_PRODUTO").obrigatorio(),
                           valorCompra("edtvalor_frete", QStringLiteral("Valor Frete"), "VALOR_FRETE")},
                          {}});
        adicionaLinha(v, {{valorCompra("edtvalor_despesa", QStringLiteral("Despesa"), "VALOR_DESPESA"),
                           valorCompra("edtvalor_desconto_nota_fiscal", QStringLiteral("Desconto"), "VALOR_DESCONTO_NOTA_FISCAL"),
                           valorCompra("edtvalor_ipi", QStringLiteral("Valor IPI"), "VALOR_IPI"),
                           valorCompra("edttotal_nota", QStringLiteral("Total Nota"), "TOTAL_NOTA").obrigatorio(),
                           valorCompra("edtvalor_conhec_frete", QStringLiteral("Conhec. Frete"), "VALOR_CONHEC_FRETE")},
                          {}});
    }
    {
        // Several fields here show the same columns as the boxes for ordinary purchases, such as
        // TOTAL_NOTA, BASE_ICMS and PLANO_CONTAS, under names ending in "_conhecimento".
        // aplicaRegistroAberto shows either this box or the others, so the user sees one field per
        // column at a time.
        QVBoxLayout* v = caixa(nf, "gbconhecimento_frete", QStringLiteral(" Dados do Conhecimento de Frete "));
        adicionaLinha(v, {{ui::edit("edttributo_icms", QStringLiteral("Tributo ICMS"), "TRIBUTO_ICMS", 50),
                           ui::edit("edtdescricao_tributo_icms", QStringLiteral("Descrição da Situação Tributária do ICMS"),
                                    "DESCRICAO_TRIBUTO_ICMS", 300),
                           ui::edit("edtmodalidade_frete_conhecimento", QStringLiteral("Modalidade Frete"),
                                    "MODALIDADE_FRETE", 50),
                           ui::edit("edtdescricao_modalidade_frete_conhecimento",
                                    QStringLiteral("Descrição da Modalidade do Frete"), "DESCRICAO_MODALIDADE_FRETE", 250)},
                          {QStringLiteral("edttributo_icms"), QStringLiteral("edtmodalidade_frete_conhecimento")}});
        adicionaLinha(v, {{ui::edit("edtplano_contas_conhecimento", QStringLiteral("Plano Contas"), "PLANO_CONTAS", 120)
                               .comFormato({{}, {}, QStringLiteral("##.##.##.##.###")}),
                           ui::edit("edtdescricao_plano_contas_conhecimento", QStringLiteral("Descrição do Plano de Contas"),
                                    "DESCRICAO_PLANO_CONTAS", 250),
                           ui::edit("edtcentro_custo_conhecimento", QStringLiteral("Centro Custo"), "CENTRO_CUSTO", 60),
                           ui::edit("edtdescricao_centro_custo_conhecimento", QStringLiteral("Descrição do Centro de Custo"),
                                    "DESCRICAO_CENTRO_CUSTO", 250)},
                          {QStringLiteral("edtplano_contas_conhecimento"), QStringLiteral("edtcentro_custo_conhecimento")}});
        adicionaLinha(v, {{valorCompra("edttotal_nota_conhecimento", QStringLiteral("Valor Frete"), "TOTAL_NOTA"),
                           valorCompra("edtbase_icms_conhecimento", QStringLiteral("Base Icms"), "BASE_ICMS"),
                           valorCompra("edtaliquota_icms", QStringLiteral("Alíquota Icms"), "ALIQUOTA_ICMS"),
                           valorCompra("edtvalor_icms_conhecimento", QStringLiteral("Valor Icms"), "VALOR_ICMS"),
                           valorCompra("edtvalor_desconto_nota_fiscal_conhecimento", QStringLiteral("Valor Desconto"),
                                 "VALOR_DESCONTO_NOTA_FISCAL"),
                           valorCompra("edtbase_pis", QStringLiteral("Base PIS"), "BASE_PIS"),
                           valorCompra("edtvalor_pis", QStringLiteral("Valor PIS"), "VALOR_PIS"),
                           valorCompra("edtbase_cofins", QStringLiteral("Base COFINS"), "BASE_COFINS"),
                           valorCompra("edtvalor_cofins", QStringLiteral("Valor COFINS"), "VALOR_COFINS")},
                          {}});
        adicionaLinha(v, {{ui::edit("edtcidade_origem", QStringLiteral("Cidade Origem"), "CIDADE_INICIO_CTE", 70),
                           ui::edit("edtnome_cidade_origem", QStringLiteral("Nome da Cidade de Origem"),
                                    "NOME_CIDADE_INICIO_CTE", 200),
                           ui::edit("edtestado_origem", QStringLiteral("UF"), "ESTADO_INICIO_CTE", 35).maiusculas(),
                           ui::edit("edtcidade_destino", QStringLiteral("Cidade Destino"), "CIDADE_FIM_CTE", 70),
                           ui::edit("edtnome_cidade_destino", QStringLiteral("Nome da Cidade de Destino"), "NOME_CIDADE_FIM_CTE",
                                    200),
                           ui::edit("edtestado_destino", QStringLiteral("UF"), "ESTADO_FIM_CTE", 35).maiusculas()},
                          {QStringLiteral("edtcidade_origem"), QStringLiteral("edtcidade_destino")}});
        auto* h = new QHBoxLayout;
        // The freight bill's key goes into the same column as the access key at the top, with the
        // same mask.
        f.adiciona(ui::edit("edtidentificacao_arquivo_xml_frete", QStringLiteral("Identificação do Arquivo XML da Transportadora"),
                            "IDENTIFICACAO_ARQUIVO_XML", 380)
                       .comFormato({{}, {}, kMascaraChaveCompra}),
                   h);
        for (const auto& [nome, dica] :
             {std::pair{"cbselecionar_arquivo_xml_frete", "Selecionar o Arquivo XML da Transportadora"},
              std::pair{"cbexcluir_arquivo_xml_frete", "Excluir o Arquivo XML da Transportadora"}}) {
            auto* b = new QToolButton(this);
            b->setObjectName(QString::fromLatin1(nome));
            b->setToolTip(QString::fromUtf8(dica));
            b->setText(QString::fromLatin1(nome).contains(QLatin1String("excluir")) ? QStringLiteral("X")
                                                                                    : QStringLiteral("XML"));
            b->setFocusPolicy(Qt::NoFocus);
            h->addWidget(b);
        }
        h->addStretch();
        v->addLayout(h);
    }
    nf->addStretch();

    // " Itens da Nota Fiscal ": the grid and the item panel below it.
    for (std::size_t g : {GradeItens, GradeReferenciada, GradeLegislacao}) {
        tabela(g)->verticalHeader()->setDefaultSectionSize(22);
    }
    // The grid takes the spare height of the tab, and the item panel is built on the same page
    // after it.
    pag(Aba::Itens)->addWidget(tabela(GradeItens), 1);
    monta_painel_itens_compra(*this, pagina(Aba::Itens));

    // " Nota Fiscal Referenciada " and the industrialisation returns.
    pag(Aba::Referenciada)->addWidget(tabela(GradeReferenciada), 1);
    monta_referencias_compra(*this, pagina(Aba::Referenciada), pagina(Aba::RemessaIndustrializacao));

    // " Dados Adicionais ".
    QVBoxLayout* da = pag(Aba::DadosAdicionais);
    {
        QVBoxLayout* v = caixa(da, "gbobservacao_lancamento_fiscal", QStringLiteral(" Observações do Lançamento Fiscal "));
        adicionaLinha(v, {{ui::edit("edtobservacao_lancamento_fiscal", QStringLiteral("Lançto Fiscal"),
                                    "OBSERVACAO_LANCAMENTO_FISCAL", 60),
                           ui::edit("edtdesc_lancamento_fiscal", QStringLiteral("Descrição da Observação do Lançamento Fiscal"),
                                    "DESC_LANCAMENTO_FISCAL", 600)},
                          {QStringLiteral("edtobservacao_lancamento_fiscal")}});
    }
    da->addWidget(tabela(GradeLegislacao), 1);
    adicionaLinha(da, {{ui::memo("mmobservacao", QStringLiteral("Observações importadas do arquivo XML"), "OBSERVACAO", 900,
                                 90)},
                       {}});
    {
        QVBoxLayout* v = caixa(da, "gbdados_adicionais", QStringLiteral(" Dados Adicionais "));
        adicionaLinha(v, {{ui::edit("edtplano_contas", QStringLiteral("Plano Contas"), "PLANO_CONTAS", 120)
                               .comFormato({{}, {}, QStringLiteral("##.##.##.##.###")}),
                           ui::edit("edtdescricao_plano_contas", QStringLiteral("Descrição do Plano de Contas"),
                                    "DESCRICAO_PLANO_CONTAS", 300),
                           ui::edit("edtcentro_custo", QStringLiteral("Centro Custo"), "CENTRO_CUSTO", 60),
                           ui::edit("edtdescricao_centro_custo", QStringLiteral("Descrição do Centro de Custo"),
                                    "DESCRICAO_CENTRO_CUSTO", 300)},
                          {QStringLiteral("edtplano_contas"), QStringLiteral("edtcentro_custo")}});
        adicionaLinha(v, {{ui::edit("edtindicador_forma_pagamento", QStringLiteral("Indicador Pagto"),
                                    "INDICADOR_FORMA_PAGAMENTO", 50),
                           ui::edit("edtdescricao_indicador_pagamento",
                                    QStringLiteral("Descrição do Indicador da Forma de Pagamento"),
                                    "DESCRICAO_INDICADOR_PAGAMENTO", 300)},
                          {QStringLiteral("edtindicador_forma_pagamento")}});
    }

    // "Conhec. de Frete Vinculado": the freight bill referencing this invoice, read only.
    {
        auto* h = new QHBoxLayout;
        for (const auto& [nome, texto, largura] :
             {std::tuple{"edtnumero_conhecimento_vinculado", "Número", 80},
              std::tuple{"edtemissao_conhecimento_vinculado", "Emissão", 90},
              std::tuple{"edttransportadora_conhecimento_vinculado", "Transportadora", 80},
              std::tuple{"edtnome_transportadora_conhecimento_vinculado", "Razão Social / Nome da Transportadora", 330},
              std::tuple{"edttotal_conhecimento_vinculado", "Total", 100}}) {
            // These fields are not bound to a column. aplicaRegistroAberto writes their texts by
            // name from the query for the linked freight bill.
            exibicao(h, nome, QString::fromUtf8(texto), largura);
        }
        h->addStretch();
        pag(Aba::ConhecimentoFrete)->addLayout(h);
        pag(Aba::ConhecimentoFrete)->addStretch();
    }
    layoutJanela()->insertWidget(2, abas, 1);

    // Buttons: the family's, with the invoice's own between and after them.
    QHBoxLayout* botoes = layoutBotoes();
    QWidget* sair = campo(QStringLiteral("btnsair"));
    QWidget* limpar = campo(QStringLiteral("btnlimpar"));
    // The exit button is taken out and added again after "Etiquetas", and "Excluir" is inserted at
    // the position of "Limpar", which moves one place to the right. The resulting order is
    // Excluir, Limpar, then Etiquetas, Sair and the three invoice buttons.
    botoes->removeWidget(sair);
    botoes->insertWidget(botoes->indexOf(limpar), botao("btnexcluir", QStringLiteral("Excluir")));
    botoes->addWidget(botao("btnetiquetas", QStringLiteral("Etiquetas")));
    botoes->addWidget(sair);
    for (const auto& [nome, texto] : {std::pair{"btnvisualizar_xml", "Visualizar XML"},
                                      std::pair{"btnvisualizar_pdf", "Visualizar PDF"},
                                      std::pair{"btnvencimento", "Vencimento"}}) {
        botoes->addWidget(botao(nome, QString::fromUtf8(texto)));
    }
    botoes->addStretch();
    // Hidden until aplicaRegistroAberto finds a stored invoice on screen.
    campo(QStringLiteral("btnvencimento"))->setVisible(false);
    // Finds the button by name, so it can be used only after the button has been created above.
    // The action is copied into the connection because the parameter does not outlive this call.
    const auto liga = [this](const char* nome, std::function<void()> acao) {
        auto* b = qobject_cast<QAbstractButton*>(campo(QString::fromLatin1(nome)));
        connect(b, &QAbstractButton::clicked, this, [acao] { executa(acao); });
    };
    liga("btnexcluir", [this] { btnexcluirClick(); });
    liga("btnetiquetas", [this] { btnetiquetasClick(*this); });
    liga("btnvencimento", [this] { btnvencimentoClick(*this); });
    liga("btnvisualizar_xml", [this] { btnvisualizar_xmlClick(); });
    liga("btnvisualizar_pdf", [this] { btnvisualizar_pdfClick(); });
    liga("btnselecionar_arquivo_xml", [this] { btnselecionar_arquivo_xmlClick(); });
    liga("btnexcluir_arquivo_xml", [this] { btnexcluir_arquivo_xmlClick(); });
    // The freight bill's own pair does what the pair at the top does.
    liga("cbselecionar_arquivo_xml_frete", [this] { btnselecionar_arquivo_xmlClick(); });
    liga("cbexcluir_arquivo_xml_frete", [this] { btnexcluir_arquivo_xmlClick(); });

    // Descriptions and names are filled by their code's rules only.
    for (const char* nome :
         {"edtdescricao_natureza_operacao", "edtdescricao_modelo_documento", "edtnome_fornecedor", "edtie_rg_fornecedor",
          "edtcnpj_cpf_fornecedor", "edtfone_01_fornecedor", "edtendereco_fornecedor", "edtnumero_endereco_fornecedor",
          "edtbairro_fornecedor", "edtcidade_fornecedor", "edtnome_destinatario", "edtie_rg_destinatario",
          "edtcnpj_cpf_destinatario", "edtnome_cidade_destinatario", "edtnome_transportadora",
          "edtdescricao_modalidade_frete", "edtdescricao_tributo_icms", "edtdescricao_modalidade_frete_conhecimento",
          "edtdescricao_plano_contas_conhecimento", "edtdescricao_centro_custo_conhecimento", "edtdesc_lancamento_fiscal",
          "edtdescricao_plano_contas", "edtdescricao_centro_custo", "edtdescricao_indicador_pagamento"}) {
        // A name without a binding is passed over, so the list may contain fields that are not
        // tied to a column.
        if (auto* l = ligacao(QString::fromLatin1(nome))) {
            l->defineSomenteLeitura(true);
        }
    }
    campo(QStringLiteral("rgtipo_nota_fiscal"))->setVisible(false);
    if (QLabel* r = rotulo(QStringLiteral("rgtipo_nota_fiscal"))) {
        r->setVisible(false);
    }
    for (QLabel* l : {findChild<QLabel*>(QStringLiteral("lblimportar_produtos")),
                      findChild<QLabel*>(QStringLiteral("lblimportar_notfis"))}) {
        // Without the filter on the labels their mouse events would not reach eventFilter, and the
        // links would neither react to a click nor change colour.
        l->installEventFilter(this);
    }
    // Lets mouseMoveEvent arrive with no button pressed; it turns the links back to black once the
    // pointer has left them.
    setMouseTracking(true);
}

void Tfrmmov_nota_fiscal_compra::aplicaChaves() {
    // F12 starts the same product import as the link at the top. F2 and Ctrl+H share one handler,
    // told apart by the numbers 1 and 2, and both work on the invoice's header.
    defineTecla(Qt::Key_F12, [this] { lblimportar_produtosClick(); });
    defineTecla(Qt::Key_F2, [this] { trata_tecla_cadastro(Qt::Key_F2, 1, this, registroNota_->cabecalho()); });
    defineTecla(Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, registroNota_->cabecalho()); },
                Qt::ControlModifier);
}

void Tfrmmov_nota_fiscal_compra::apos_acao_modal() {
    // To be called after another window has been opened over this one, and before its answer is
    // acted on, as sbconsultaClick and btnexcluirClick do.
    restaura_tela(dm->Firebird, *this);
}

// The company's switches that shape the window, once, before the first record.
void Tfrmmov_nota_fiscal_compra::apresentacao() {
    // Shows or hides a field together with its label. Either may be missing, because lookup
    // buttons go through here as well and have no label of their own.
    const auto mostra = [this](const char* nome, bool sim) {
        if (QWidget* w = campo(QString::fromLatin1(nome))) {
            w->setVisible(sim);
        }
        if (QLabel* r = rotulo(QString::fromLatin1(nome))) {
            r->setVisible(sim);
        }
    };
    const bool sped = spedFiscalNotaCompra();
    // Freight mode and payment indicator are offered only with the SPED switch on. saltoTecla
    // reads the same switch, so that Enter does not lead to a hidden field.
    for (const char* n : {"edtmodalidade_frete", "sbmodalidade_frete", "edtdescricao_modalidade_frete",
                          "edtmodalidade_frete_conhecimento", "sbmodalidade_frete_conhecimento",
                          "edtdescricao_modalidade_frete_conhecimento", "edtindicador_forma_pagamento",
                          "sbindicador_forma_pagamento", "edtdescricao_indicador_pagamento"}) {
        mostra(n, sped);
    }
    if (QLabel* r = rotulo(QStringLiteral("edttributo_icms"))) {
        r->setStyleSheet(sped ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    }
    const bool diferenca = colunaCompraEmpresa("VERIFICA_PRECO_CUSTO_NT_COMPRA") == QLatin1String("2");
    for (const char* n : {"edtperc_diferenca_preco_custo", "lblperc_diferenca_preco_custo"}) {
        // These two widgets are used without a null test, so both must exist by now; montaLayout
        // creates them. The percentage is shown from the company's row and cannot be edited here.
        campo(QString::fromLatin1(n))->setVisible(diferenca);
    }
    if (diferenca) {
        qobject_cast<QLineEdit*>(campo(QStringLiteral("edtperc_diferenca_preco_custo")))
            ->setText(colunaCompraEmpresa("PERC_DIFERENCA_PRECO_CUSTO"));
    }
    // The freight bill's tab starts hidden and is shown by aplicaRegistroAberto for invoices that
    // have one linked. The tab for industrialisation returns depends on the company alone and is
    // settled here.
    mostraAba(Aba::ConhecimentoFrete, false);
    mostraAba(Aba::RemessaIndustrializacao, colunaCompraEmpresa("USA_CONTROLE_NFE_REMESSA_IND") == QLatin1String("2"));
    apresentacao_itens_compra(*this);
}

void Tfrmmov_nota_fiscal_compra::showEvent(QShowEvent* e) {
    // On the first show the company's switches are applied before the base class handles the
    // event. avisoPendentes_ is raised only around that call: antesLimpar consumes it when the
    // opening starts a new invoice, and it is lowered afterwards in case nothing did.
    const bool primeira = !aberturaFeita_;
    if (!aberturaFeita_) {
        aberturaFeita_ = true;
        apresentacao();
        avisoPendentes_ = true;
    }
    forms::JanelaMovimento::showEvent(e);
    avisoPendentes_ = false;
    if (primeira && !arquivo_xml_importacao.isEmpty()) {
        // The import waits for the event loop, so it starts after this show event has been handled
        // and the window is there. It happens on the first show only, and only when a file name
        // was left in the global.
        QTimer::singleShot(0, this, [this] { executa([this] { importa_xml_nfe_abertura(*this); }); });
    }
}

void Tfrmmov_nota_fiscal_compra::aviso_notas_pendentes() {
    // Lists the company's invoices with the status "Pendente", the one novoRegistro gives and
    // antesGravar replaces. With numbers 15 and 18 the message counts 2 and ends in "15, 18"; with
    // none there is no message.
    db::Statement st(dm->Firebird,
                     "SELECT NUMERO FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = :EMPRESA AND STATUS = :STATUS ORDER BY NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("STATUS") = QStringLiteral("Pendente");
    st.execute();
    QStringList numeros;
    while (st.next()) {
        numeros << st.field(0).asString();
    }
    st.close();
    if (numeros.isEmpty()) {
        return;
    }
    mostra_mensagem(QStringLiteral("O Sistema Detectou que Existem ") + QString::number(numeros.size()) +
                    QStringLiteral(" Notas Fiscais com o Status ") + kAspasCompra + QStringLiteral("Pendente") + kAspasCompra +
                    QStringLiteral(".\r\rNúmero Lançamentos..: \r\r") + numeros.join(QStringLiteral(", ")));
}

void Tfrmmov_nota_fiscal_compra::aplicaRegistroAberto() {
    // Runs after each opening of a record, also an empty one. It must set each part both ways,
    // shown and hidden, filled and empty, because the previous record's state is still on screen.
    db::ClientDataSet& c = registroNota_->cabecalho();
    // A row being inserted counts as well, although the dataset may still call itself empty.
    // Without a row, t gives empty texts, so the window falls back to the look of an ordinary
    // purchase.
    const bool linha = c.active() && (!c.isEmpty() || c.state() == db::ClientDataSet::State::Insert);
    const auto t = [&](const char* coluna) { return linha ? c.fieldByName(coluna).asString() : QString(); };
    findChild<QLabel*>(QStringLiteral("lblstatus"))->setText(t("STATUS"));
    findChild<QLabel*>(QStringLiteral("lblstatus_entrega"))->setText(t("STATUS_ENTREGA"));
    // A freight bill swaps the tax, carrier and additional data boxes for its own box and hides
    // the items tab. Any other type, or none, shows the ordinary boxes.
    const bool frete = t("TIPO_NOTA_FISCAL") == QStringLiteral("Conhecimento de Frete");
    for (const char* gb : {"gbcalculo_imposto", "gbtransportadora", "gbdados_adicionais"}) {
        campo(QString::fromLatin1(gb))->setVisible(!frete);
    }
    campo(QStringLiteral("gbconhecimento_frete"))->setVisible(frete);
    mostraAba(Aba::Itens, !frete);
    mostraAba(Aba::DadosAdicionais, true);

    // The freight bill that references a stored invoice.
    const bool gravada = linha && nota().modo_inclusao == 0 && c.fieldByName("NUMERO").asInteger() > 0;
    db::ClientDataSet& cte = nota().qryconhecimento_frete_vinculado;
    // The query for the linked freight bill runs only for a stored invoice. When vinculado is
    // false, the columns of cte are not read below and the fields are emptied instead.
    const bool vinculado = gravada && nota().abre_conhecimento_frete_vinculado() >= 1;
    mostraAba(Aba::ConhecimentoFrete, vinculado);
    // Due dates are made for a stored invoice only.
    campo(QStringLiteral("btnvencimento"))->setVisible(gravada);
    // Writes an empty text as readily as a value, so that nothing of the previous invoice's
    // freight bill stays visible.
    const auto poe = [this](const char* nome, const QString& texto) {
        qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nome)))->setText(texto);
    };
    poe("edtnumero_conhecimento_vinculado", vinculado ? cte.fieldByName("NUMERO_NOTA_FISCAL").asString() : QString());
    poe("edtemissao_conhecimento_vinculado",
        vinculado && !cte.fieldByName("EMISSAO").isNull()
            ? cte.fieldByName("EMISSAO").asDateTime().toString(QStringLiteral("dd/MM/yyyy"))
            : QString());
    poe("edttransportadora_conhecimento_vinculado", vinculado ? cte.fieldByName("TRANSPORTADORA").asString() : QString());
    poe("edtnome_transportadora_conhecimento_vinculado",
        vinculado ? cte.fieldByName("NOME_TRANSPORTADORA").asString() : QString());
    // Formatted with Brazilian separators whatever the machine's locale is: 1234.5 is shown as
    // "1.234,50".
    poe("edttotal_conhecimento_vinculado",
        vinculado ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(cte.fieldByName("TOTAL").asFloat(), 'f', 2)
                  : QString());
    if (QWidget* excluir = campo(QStringLiteral("btnexcluir"))) {
        excluir->setEnabled(permite_excluir_tela);
    }
    const QString tipo = t("TIPO_NOTA_FISCAL");
    // The type is noted before the handler that adapts the window to it. A record without a type
    // leaves both untouched.
    if (linha && !tipo.isEmpty()) {
        tipoMostrado_ = tipo;
        rgtipo_nota_fiscalChange(*this);
    }
}

void Tfrmmov_nota_fiscal_compra::novoRegistro() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    const auto poe = [&](const char* coluna, const db::Value& v) { c.fieldByName(coluna).setValue(v); };
    // "Pendente" marks an invoice that has not been through a full save. antesGravar tests for it
    // and changes it to "Lançada".
    poe("STATUS", db::Value(QStringLiteral("Pendente")));
    poe("TIPO_NOTA_FISCAL", db::Value(QStringLiteral("Compra")));
    for (const char* coluna : {"TRANSPORTADORA", "NOME_TRANSPORTADORA", "MODALIDADE_FRETE", "DESCRICAO_MODALIDADE_FRETE",
                               "QUANTIDADE", "PESO_LIQUIDO", "PESO_BRUTO", "OBSERVACAO", "INDICADOR_FORMA_PAGAMENTO",
                               "DESCRICAO_INDICADOR_PAGAMENTO"}) {
        // An empty db::Value stores null, so these columns start without a value rather than with
        // 0 or an empty text.
        poe(coluna, db::Value());
    }
    poe("BASE_PIS", db::Value(0.0));
    poe("VALOR_PIS", db::Value(0.0));
    for (const char* coluna : {"RATEAR_VALOR_DESCONTO", "RATEAR_VALOR_FRETE", "RATEAR_VALOR_DESPESA", "RATEAR_VALOR_IPI",
                               "RATEAR_VALOR_SUBSTITUICAO"}) {
        poe(coluna, db::Value(QStringLiteral("2")));
    }
    poe("FINALIDADE_EMISSAO_NFE", db::Value(QStringLiteral("Normal")));
    // A default receipt date is optional. Without a valid one the column is left as it is.
    if (data_recebimento_padrao.isValid()) {
        poe("RECEBIMENTO", db::Value(data_recebimento_padrao));
    }
    // Nature from the company's default through its rule, and the document situation.
    novo_registro_cabecalho_compra(*this);
    // The same pair of steps as for an opened record, so that a new invoice starts with the look
    // of a purchase. They come last because the handler should find the defaults already in the
    // row.
    tipoMostrado_ = QStringLiteral("Compra");
    rgtipo_nota_fiscalChange(*this);
}

// The base window calls this before it clears for another invoice. Besides the notice it brings
// the first tab to the front, so that a new invoice does not start on the tab where the last one
// ended.
void Tfrmmov_nota_fiscal_compra::antesLimpar() {
    // The opening's new invoice tells of the invoices still pending; later ones do not.
    if (avisoPendentes_) {
        avisoPendentes_ = false;
        // The notice is left out when numero_documento already names an invoice, since the window
        // was then opened for that one.
        if (numero_documento < 1) {
            aviso_notas_pendentes();
        }
    }
    selecionaAba(Aba::NotaFiscal);
}

void Tfrmmov_nota_fiscal_compra::bloqueia_registro_nota() {
    bloqueiaRegistro();
}

void Tfrmmov_nota_fiscal_compra::cancela_alteracoes_nota() {
    nota().cancela_alteracoes();
}

// Looks for an invoice of the same company, sender, number and series. If another one exists, it
// replaces the record on screen and the result is true, so a caller must not go on filling in what
// it had. In both cases the record that ends up on screen is locked.
bool Tfrmmov_nota_fiscal_compra::verifica_nota_ja_lancada(int fornecedor, int numero_nota, const QString& serie) {
    db::ClientDataSet& c = registroNota_->cabecalho();
    db::Statement st(dm->Firebird,
                     "SELECT NUMERO FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :FORNECEDOR "
                     "AND NUMERO_NOTA_FISCAL = :NUMERO_NOTA_FISCAL AND SERIE_NOTA_FISCAL = :SERIE_NOTA_FISCAL");
    st.param("EMPRESA") = empresa_atual;
    st.param("FORNECEDOR") = fornecedor;
    st.param("NUMERO_NOTA_FISCAL") = numero_nota;
    st.param("SERIE_NOTA_FISCAL") = serie;
    st.execute();
    const int achada = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    // The number on screen, or 0 when there is no row. A row still being inserted counts as one.
    const int mostrada = c.active() && (!c.isEmpty() || c.state() == db::ClientDataSet::State::Insert)
                             ? c.fieldByName("NUMERO").asInteger()
                             : 0;
    // An invoice must not be reported as a duplicate of itself. If 120 is found while the stored
    // 120 is on screen, it is the same one; if 120 is found while another number is shown, or
    // during an inclusion, it is a different one.
    const bool outra = achada > 0 && (achada != mostrada || nota().modo_inclusao != 0);
    if (outra) {
        // The record being typed is cleared before the stored one is opened. The message below
        // reads its number, series and sender from c after that, so it describes the invoice that
        // was found.
        registroNota_->limpa();
        registroNota_->abre({db::Value(empresa_atual), db::Value(achada)});
        mostraGravado();
        mostra_mensagem(QStringLiteral("A Referida Nota Fiscal já se encontra Lançada no Sistema. Verifique...\r"
                                       "Nº Nota Fiscal      ==>  ") +
                        c.fieldByName("NUMERO_NOTA_FISCAL").asString() + QStringLiteral("\rSérie Nota Fiscal  ==>  ") +
                        c.fieldByName("SERIE_NOTA_FISCAL").asString() + QStringLiteral("\rRemetente          ==>  ") +
                        c.fieldByName("NOME_FORNECEDOR").asString());
        focaCampo(QStringLiteral("edtidentificacao_arquivo_xml"));
    }
    bloqueia_registro_nota();
    return outra;
}

void Tfrmmov_nota_fiscal_compra::sbconsultaClick() {
    // The lookup receives the typed number as its starting text and answers in codigo_retorno.
    // Zeroing that first makes 0 mean "nothing chosen", and the invoice on screen is then left
    // alone.
    texto_retorno = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")))->text();
    codigo_retorno = 0;
    const bool aberta = abre_tela_ou_avisa(QStringLiteral("frmcons_nota_fiscal_compra"),
                                           QStringLiteral("Consulta das Notas Fiscais de Compra"), this);
    apos_acao_modal();
    if (!aberta || codigo_retorno == 0) {
        return;
    }
    // Drops an edit in progress on the header before the chosen invoice is loaded. If the record
    // can no longer be opened, the window is cleared.
    registroNota_->cabecalho().cancel();
    if (registroNota_->abre({db::Value(empresa_atual), db::Value(codigo_retorno)})) {
        mostraGravado();
    } else {
        btnlimparClick();
    }
}

namespace {

// A failed check of the save: the tab " Nota Fiscal ", the focus on its field, and the save stops.
[[noreturn]] void recusaGravacaoCompra(Tfrmmov_nota_fiscal_compra& j, const char* campo) {
    // The tab must be in front before the field can take the focus. Abort then leaves the whole
    // save, so nothing after a failed check runs; the attribute on the function lets callers go on
    // without a return.
    j.selecionaAba(Tfrmmov_nota_fiscal_compra::Aba::NotaFiscal);
    j.focaCampo(QString::fromLatin1(campo));
    throw Abort();
}

void exigeCampoCompra(Tfrmmov_nota_fiscal_compra& j, db::ClientDataSet& c, const char* coluna, const char* campo,
                      const QString& titulo) {
    // The check answers true when the value is missing. Trimming first makes a field that holds
    // only blanks count as empty.
    if (verifica_campo_nao_informado(c.fieldByName(coluna).asString().trimmed(), titulo)) {
        recusaGravacaoCompra(j, campo);
    }
}

}  // namespace

void Tfrmmov_nota_fiscal_compra::valida() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    // The checks below may write to the header, which needs a dataset in edit or insert state. One
    // that is already there is left as it is.
    if (c.state() != db::ClientDataSet::State::Edit && c.state() != db::ClientDataSet::State::Insert) {
        c.edit();
    }
    const QString tipo = c.fieldByName("TIPO_NOTA_FISCAL").asString();
    if (tipo == QStringLiteral("Serviço")) {
        // A service invoice has no model.
        c.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(db::Value());
        c.fieldByName("DESCRICAO_MODELO_DOCUMENTO").setValue(db::Value());
    } else {
        exigeCampoCompra(*this, c, "MODELO_DOCUMENTO_FISCAL", "edtmodelo_documento_fiscal",
                         QStringLiteral("Modelo do Documento Fiscal"));
    }
    // The model has to fit the type of invoice. This also runs for services, whose model has just
    // been set to null, so an empty text is passed for it.
    if (!verifica_modelo_documento(tipo, c.fieldByName("MODELO_DOCUMENTO_FISCAL").asString(),
                                   c.fieldByName("DESCRICAO_MODELO_DOCUMENTO").asString())) {
        recusaGravacaoCompra(*this, "edtmodelo_documento_fiscal");
    }
    exigeCampoCompra(*this, c, "NUMERO_NOTA_FISCAL", "edtnumero_nota_fiscal", QStringLiteral("Nº da Nota Fiscal"));
    exigeCampoCompra(*this, c, "SERIE_NOTA_FISCAL", "edtserie_nota_fiscal", QStringLiteral("Série da Nota Fiscal"));
    // A code of blanks only is turned into null, so that the column holds either a real code or no
    // value.
    if (c.fieldByName("TRIBUTO_ICMS").asString().trimmed().isEmpty()) {
        c.fieldByName("TRIBUTO_ICMS").setValue(db::Value());
    }
}

void Tfrmmov_nota_fiscal_compra::antesGravar() {
    // Runs after valida and before the data is applied. Only an invoice that is still "Pendente"
    // goes through the first block; saving it again later skips the retyping and the change of
    // status, but still spreads the values over the items.
    db::ClientDataSet& c = registroNota_->cabecalho();
    if (c.fieldByName("STATUS").asString() == QStringLiteral("Pendente")) {
        if (c.fieldByName("MODELO_DOCUMENTO_FISCAL").asString() == QStringLiteral("01")) {
            // A paper invoice's number is typed twice, the first one out of sight.
            QWidget* numeroNota = campo(QStringLiteral("edtnumero_nota_fiscal"));
            numeroNota->setVisible(false);
            // The input window takes its caption, type and length from globals and returns the
            // typed text in texto_retorno, which is emptied first so that an older answer cannot
            // pass as the new one.
            titulo_campo_consulta = QStringLiteral("Redigite o Número da Nota Fiscal");
            tipo_campo_consulta = QStringLiteral("ftInteger");
            tamanho_campo_consulta = 10;
            texto_retorno.clear();
            mostra_consulta(this);
            // The title and the hidden field are put back right after the dialog, before the
            // comparison, so that they are restored whatever was typed.
            titulo_tela_atual = windowTitle();
            numeroNota->setVisible(true);
            // The leading "0" lets an empty answer convert instead of failing: "" becomes "0" and
            // gives 0, while "1234" becomes "01234" and still gives 1234. Text with letters does
            // not convert, and ok is then false.
            const QString digitado = (QStringLiteral("0") + texto_retorno.trimmed().toUpper());
            bool ok = false;
            const qlonglong redigitado = digitado.toLongLong(&ok);
            if (!ok || c.fieldByName("NUMERO_NOTA_FISCAL").asInteger() != redigitado) {
                focaCampo(QStringLiteral("edtnumero_nota_fiscal"));
                mostra_mensagem(QStringLiteral("O Número da Nota Fiscal difere do Digitado Anteriormente. Verifique..."),
                                true);
            }
        }
        // The header is put into edit state and posted here, so the new status is part of the row
        // before the values are spread over the items and the save is applied.
        c.edit();
        c.fieldByName("STATUS").setValue(QStringLiteral("Lançada"));
        c.post();
    }
    rateia_valores_itens_compra(nota());
}
void Tfrmmov_nota_fiscal_compra::aposGravar() {
    // Remembered for done, which otherwise reports the window as given up when it is closed
    // without a save.
    gravada_ = true;
    // The imported file is confirmed only now that the invoice is stored. For a window closed
    // without saving, the destructor discards it instead.
    nota().confirma_xml_importado();
    apos_gravar_xml_nota_compra(*this);
    if (!arquivo_xml_importacao.isEmpty()) {
        mostra_mensagem(QStringLiteral("Nota fiscal lançada com sucesso"));
        // A window opened to import a file closes itself after the save. The closing is put off to
        // the event loop because the save that called this method is still running.
        QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
    }
}

namespace {

// The stored XML of an invoice: the server folder by company, the key's year and month and the
// sender; the file is named after the blank-separated key. Only digits and blanks of the key
// make the name, so no typed text can lead elsewhere.
void caminhoXmlCompra(db::ClientDataSet& c) {
    // The results go into the globals diretorio_xml_compra and arquivo_xml_compra. Letters, dots
    // and slashes of the column are dropped one character at a time.
    QString chave;
    for (const QChar ch : c.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString()) {
        if (ch.isDigit() || ch == u' ') {
            chave += ch;
        }
    }
    chave = chave.trimmed();
    // Without a key both globals are emptied, so a path from the invoice handled before cannot be
    // taken for this one's.
    if (chave.isEmpty()) {
        diretorio_xml_compra.clear();
        arquivo_xml_compra.clear();
        return;
    }
    // Positions are counted in the key with its blanks: in "3524 0312 ..." the year "24" is at 2
    // and the month "03" at 5, after the blank at 4. For company 7 and sender 15 the folder ends
    // in "Empresa_007/202403/15". A key stored without blanks would shift the month.
    diretorio_xml_compra = diretorio_servidor + QStringLiteral("/Arquivo_XML_Compra/Empresa_") +
                           QStringLiteral("%1").arg(empresa_atual, 3, 10, QLatin1Char('0')) + QStringLiteral("/20") +
                           chave.mid(2, 2) + chave.mid(5, 2) + QLatin1Char('/') +
                           QString::number(c.fieldByName("FORNECEDOR").asInteger());
    arquivo_xml_compra = diretorio_xml_compra + QLatin1Char('/') + chave + QStringLiteral(".xml");
}

// The cheques issued against the payables of the invoice's document.
db::ClientDataSet& abreChequesNotaCompra(db::ClientDataSet& c) {
    db::ClientDataSet& cheques = dm->cdscheque_emitido_aux;
    db::Provider& p = dm->MOV_CHEQUE_EMITIDO_AUX;
    // The dataset is closed before its parameters change and opened after, so that the query runs
    // again for this invoice. The instalment range from 0 to 99999999 is meant to leave none out.
    // The dataset belongs to dm and is only lent to the caller.
    cheques.close();
    p.param("EMPRESA") = empresa_atual;
    p.param("DOCUMENTO") = QStringLiteral("NF");
    p.param("FORNECEDOR") = c.fieldByName("FORNECEDOR").asInteger();
    p.param("NUMERO") = c.fieldByName("NUMERO_NOTA_FISCAL").asInteger();
    p.param("SERIE") = c.fieldByName("SERIE_NOTA_FISCAL").asString();
    p.param("PARCELA_INICIAL") = 0;
    p.param("PARCELA_FINAL") = 99999999;
    cheques.open();
    return cheques;
}

}  // namespace

void Tfrmmov_nota_fiscal_compra::btnexcluirClick() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    // An invoice being included or without a number cannot be deleted. The last test opens the
    // record again, so the rest of the method works on what is stored now; if it is gone, the user
    // is told and the window cleared.
    if (nota().modo_inclusao != 0 || registroNota_->numero() < 1 ||
        !registroNota_->abre({db::Value(empresa_atual), db::Value(registroNota_->numero())})) {
        mostra_aviso_exclusao_invalida(QStringLiteral("Nota Fiscal de Compra"));
        btnlimparClick();
        return;
    }
    // Kept because exclui_nota_aberta needs the number to open the invoice again if the deletion
    // is refused, when the row itself has already been removed from the dataset.
    numero_documento = registroNota_->numero();
    mostraGravado();
    const QString nome = c.fieldByName("NOME_FORNECEDOR").asString();
    // A pending invoice skips this warning. The others are told that stock, costs and payables
    // will be reversed; the question itself follows below.
    if (c.fieldByName("STATUS").asString() != QStringLiteral("Pendente")) {
        mostra_mensagem(QStringLiteral("Excluíndo a Nota Fiscal do Remetente ") + nome +
                        QStringLiteral("\ro Sistema irá Estornar o Estoque e o Custo dos Produtos e todas as Parcelas do "
                                       "Contas a Pagar."));
    }
    if (nota().abre_conhecimento_frete_vinculado() > 0) {
        // The freight bill goes first; the invoice stays on screen.
        mostra_mensagem(QStringLiteral("Esta nota de compra possui vínculo com o CTE de lançamento Nº ") +
                        nota().qryconhecimento_frete_vinculado.fieldByName("NUMERO").asString() +
                        QStringLiteral(".\rPara excluir a nota de compra é necessário primeiro excluir o CTE."));
        return;
    }
    if (!confirma_exclusao(QStringLiteral("Desejas Realmente Excluir a Nota Fiscal do Remetente"), nome)) {
        btnlimparClick();
        return;
    }
    bloqueia_registro_nota();
    registroNota_->libera();
    // The answer is kept in a variable because the check may have opened other windows: the screen
    // state is restored in both cases, and only then is the answer acted on.
    const bool pode = verifica_cheques_exclusao_nota_compra(*this);
    apos_acao_modal();
    if (!pode) {
        btnlimparClick();
        return;
    }
    exclui_nota_aberta();
}

// Expects the invoice to be open and the user's consent to be given, as btnexcluirClick arranges.
// It deletes the header and the cheques in memory, applies them together, and touches the file
// only after that has succeeded.
void Tfrmmov_nota_fiscal_compra::exclui_nota_aberta() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    // The path and the cheques are both found through columns of the header, so they must be
    // obtained before deleteRecord removes the row. The path is copied because the global can
    // change before the file is deleted.
    caminhoXmlCompra(c);
    const QString arquivo = arquivo_xml_compra;
    db::ClientDataSet& cheques = abreChequesNotaCompra(c);
    c.deleteRecord();
    // Deleting always acts on the current row and shortens the dataset, so the loop ends when none
    // is left. These are pending deletions until the save below applies them.
    while (!cheques.isEmpty()) {
        cheques.deleteRecord();
    }
    NotaFiscalCompra& n = nota();
    // The cheques are lent to the save for this one call, so that they are applied along with the
    // invoice. The pointer is taken back at once; left in place, a later save would work on them
    // again.
    n.cheque_emitido_aux = &cheques;
    n.grava_nota_fiscal_compra();
    n.cheque_emitido_aux = nullptr;
    if (n.erro_gravacao) {
        // Refused: nothing was deleted; the invoice is shown again as stored.
        cheques.cancelUpdates();
        // The deletion had emptied the dataset in memory, so the invoice is read again from the
        // database by the number kept earlier. Abort then ends the operation before the file is
        // reached.
        registroNota_->abre({db::Value(empresa_atual), db::Value(numero_documento)});
        mostraGravado();
        throw Abort();
    }
    // The file goes last because it cannot be brought back: a refused deletion leaves it in place.
    // Whether it is really gone is tested by looking for it again, and a file that remains only
    // brings a message, since the invoice is already deleted.
    if (!arquivo.isEmpty() && QFile::exists(arquivo)) {
        QFile::remove(arquivo);
        if (QFile::exists(arquivo)) {
            mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Excluir o Arquivo XML do Remetente. Verifique..."));
        }
    }
    btnlimparClick();
}

// Like the short methods below, this only forwards to a function that takes the window. The link
// and F12 both come through here, so they cannot behave differently.
void Tfrmmov_nota_fiscal_compra::lblimportar_produtosClick() {
    lblimportarClick(*this);
}

void Tfrmmov_nota_fiscal_compra::lblimportar_notfisClick() {
    lblimportar_arquivo_notfisClick(*this);
}

void Tfrmmov_nota_fiscal_compra::btnselecionar_arquivo_xmlClick() {
    cbselecionar_arquivo_xml_compraClick(*this);
}

void Tfrmmov_nota_fiscal_compra::btnexcluir_arquivo_xmlClick() {
    cbexcluir_arquivo_xml_compraClick(*this);
}

void Tfrmmov_nota_fiscal_compra::btnvisualizar_xmlClick() {
    // The zx:: is needed: inside the class the plain name finds the member itself, which takes no
    // argument, and the function of the same name outside would stay hidden.
    zx::btnvisualizar_xmlClick(*this);
}

void Tfrmmov_nota_fiscal_compra::btnvisualizar_pdfClick() {
    zx::btnvisualizar_pdfClick(*this);
}

void Tfrmmov_nota_fiscal_compra::done(int resultado) {
    // Closed without a save: the opener reads -2 as given up.
    forms::JanelaMovimento::done(!gravada_ && resultado == QDialog::Rejected ? -2 : resultado);
    // The base class may ask before closing and keep the window open. The selections are then
    // still in use, so they are reset only once the window is really gone from the screen.
    if (isVisible()) {
        return;  // kept open by the closing question
    }
    limpaSelecoesCompra();
}

void Tfrmmov_nota_fiscal_compra::corLinksImportacao(QLabel* sob) {
    // Each call sets both labels: the one passed becomes blue and the other black. With a null
    // pointer both become black, which is what mouseMoveEvent uses.
    for (QLabel* l : {findChild<QLabel*>(QStringLiteral("lblimportar_produtos")),
                      findChild<QLabel*>(QStringLiteral("lblimportar_notfis"))}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, l == sob ? QColor(Qt::blue) : QColor(Qt::black));
        l->setPalette(p);
    }
}

void Tfrmmov_nota_fiscal_compra::mouseMoveEvent(QMouseEvent* e) {
    corLinksImportacao(nullptr);
    forms::JanelaMovimento::mouseMoveEvent(e);
}

bool Tfrmmov_nota_fiscal_compra::eventFilter(QObject* alvo, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(alvo);
    // The filter can see events of objects elsewhere in the program. Only widgets inside this
    // window are handled here; everything else goes straight to the base class.
    if (w && w->window() == this && isAncestorOf(w)) {
        const QString nome = w->objectName();
        // Returning true ends the event here, so the label does not process the release as well.
        if (evento->type() == QEvent::MouseButtonRelease && nome.startsWith(QLatin1String("lblimportar_"))) {
            executa([this, nome] {
                nome == QLatin1String("lblimportar_produtos") ? lblimportar_produtosClick() : lblimportar_notfisClick();
            });
            return true;
        }
        // The pointer over a link draws it blue; over the window, both go back to black.
        if ((evento->type() == QEvent::MouseMove || evento->type() == QEvent::Enter) &&
            nome.startsWith(QLatin1String("lblimportar_"))) {
            // The event is not consumed, so the label still gets it after the colour has changed.
            corLinksImportacao(qobject_cast<QLabel*>(w));
        }
        // Asked for each event before the other key rules, because its answer is needed twice: the
        // second Enter leaves the memo, and the jumps further down apply only outside a memo.
        const EnterMemo memo = enterMemo(w, evento);
        if (memo == EnterMemo::Segundo) {  // the second Enter in a row in a memo moves on
            focusNextChild();
            return true;
        }
        if (nome == QLatin1String("edtidentificacao_arquivo_xml")) {
            if (evento->type() == QEvent::FocusIn) {
                // Entering the access key field and pressing Enter in it have handlers of their
                // own. Neither consumes the event, so the usual handling continues. The event is
                // cast before its type is known, but it is read as a key event only after the type
                // test.
                edtidentificacao_arquivo_xml_compraEnter(*this);
            } else if (const auto* k = static_cast<QKeyEvent*>(evento);
                       evento->type() == QEvent::KeyPress && k->modifiers() == Qt::NoModifier &&
                       (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                executa([this] { edtidentificacao_arquivo_xml_compraKeyDown(*this); });
            }
        }
        if (evento->type() == QEvent::KeyPress && memo == EnterMemo::Fora) {
            auto* k = static_cast<QKeyEvent*>(evento);
            const int tecla = k->key();
            // F4 in the invoice's number field opens the same lookup as the button beside it.
            if (tecla == Qt::Key_F4 && k->modifiers() == Qt::NoModifier && nome == QLatin1String("edtnumero")) {
                executa([this] { sbconsultaClick(); });
                return true;
            }
            // Only plain keys jump. When saltoTecla has moved the focus, the key is used up here;
            // otherwise it goes on to the base window.
            if (k->modifiers() == Qt::NoModifier && saltoTecla(w, tecla)) {
                return true;
            }
        }
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

// The jumps of Up and Enter between the header's fields, by the kind shown.
bool Tfrmmov_nota_fiscal_compra::saltoTecla(QWidget* w, int tecla) {
    // Returns true when it has moved the focus and false when the key has no special jump at this
    // field. Going by tab order would lead through boxes that do not belong to the type shown.
    const QString nome = w->objectName();
    // Without an open record the type is empty, so compra and frete are both false and only the
    // jumps that do not depend on the type remain.
    const QString tipo = registroNota_->cabecalho().active() && registroNota_->numero() >= 0
                             ? registroNota_->cabecalho().fieldByName("TIPO_NOTA_FISCAL").asString()
                             : QString();
    const bool compra = tipo == QStringLiteral("Compra");
    const bool frete = tipo == QStringLiteral("Conhecimento de Frete");
    const bool sped = spedFiscalNotaCompra();
    const auto vai = [this](const char* destino) {
        focaCampo(QString::fromLatin1(destino));
        return true;
    };
    if (tecla == Qt::Key_Up) {
        if (nome == QLatin1String("edtfornecedor")) {
            return vai("edtrecebimento");
        }
        if (frete && nome == QLatin1String("edttributo_icms")) {
            return vai("edtfornecedor");
        }
        if (compra && nome == QLatin1String("edtbase_icms")) {
            return vai("edtfornecedor");
        }
        if (compra && nome == QLatin1String("edtplano_contas")) {
            // The way back from the chart of accounts: to the freight mode when the SPED switch
            // shows that field, else to the carrier.
            return vai(sped ? "edtmodalidade_frete" : "edttransportadora");
        }
        return false;
    }
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) {
        return false;
    }
    // This one holds for all types and sends the user from the model back to the invoice's number.
    if (nome == QLatin1String("edtmodelo_documento_fiscal")) {
        return vai("edtnumero_nota_fiscal");
    }
    // For a purchase Enter walks through the boxes: from the sender to the taxes, from the total
    // to the carrier, and from the last visible field of the carrier to the chart of accounts.
    if (compra) {
        if (nome == QLatin1String("edtfornecedor")) {
            return vai("edtbase_icms");
        }
        if (nome == QLatin1String("edttotal_nota")) {
            return vai("edttransportadora");
        }
        if ((!sped && nome == QLatin1String("edttransportadora")) || (sped && nome == QLatin1String("edtmodalidade_frete"))) {
            return vai("edtplano_contas");
        }
    }
    if (frete) {
        if (nome == QLatin1String("edtfornecedor")) {
            return vai("edttributo_icms");
        }
        // The key of the freight bill is the last field of its box, so Enter leads on to the save
        // button.
        if (nome == QLatin1String("edtidentificacao_arquivo_xml_frete")) {
            return vai("btngravar");
        }
    }
    if (nome == QLatin1String("edtobservacao_lancamento_fiscal")) {
        // The target is a grid and not a named field, so the tab is selected first and the focus
        // is set on the table directly.
        selecionaAba(Aba::DadosAdicionais);
        tabela(GradeLegislacao)->setFocus();
        return true;
    }
    return false;
}

void registra_tela_nota_fiscal_compra() {
    // The name given here is the same one that the declaration and the object name use. The
    // factory builds a new window for each opening, owned by the pointer it returns.
    registerScreen(QStringLiteral("frmmov_nota_fiscal_compra"), QStringLiteral("Lançamento das Notas Fiscais de Compra"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmmov_nota_fiscal_compra>(pai); });
}

}  // namespace zx
