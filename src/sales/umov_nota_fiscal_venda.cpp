/*
 * Runs the sales invoice window, which serves the NF-e, the consumer invoice, the service invoice
 * and the paper invoice according to modelo_documento_fiscal. The record class owns the invoice's
 * datasets and its save, and the window base drives it through hooks: novoRegistro fills a new
 * header, valida and antesGravar refuse or complete it, aposGravar follows a save that went
 * through. Each time a record opens, aplicaRegistroAberto sets the tabs and buttons from its
 * status. Global variables such as serie_documento, numero_documento and cliente_selecionado carry
 * keys to and from other windows. A refusal leaves a handler by Abort.
 */
#include "sales/umov_nota_fiscal_venda.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/hash_registros.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/rotinas_sistema.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/dfe_util.h"
#include "forms/trava_registro.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/ligacao_campo.h"
#include "sales/acoes_nota_venda.h"
#include "sales/cabecalho_nota.h"
#include "sales/devolucao_nota.h"
#include "sales/itens_produto_nota.h"
#include "sales/natureza_item_nota.h"
#include "sales/itens_servico_nota.h"
#include "sales/campos_item_nota.h"
#include "sales/referencias_nota.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace zx {

// The invoice's own record as the movement window sees it: its datasets, the invoice's apply
// and numbering by series.
class RegistroNotaVenda : public forms::RegistroProprioMovimento {
public:
    // The base receives just the table and its key, because nota_ does not exist yet while the
    // base is being built; the datasets are handed over in the body.
    explicit RegistroNotaVenda(db::Connection& banco)
        : forms::RegistroProprioMovimento(banco, "MOV_NOTA_FISCAL_VENDA", {"EMPRESA", "SERIE", "NUMERO"}), nota_(banco) {
        // The header leads and the three line datasets follow as details. Their order counts: the
        // services grid declares detalhe = 1, the second entry of this list.
        usa(nota_.cdsnota_fiscal_venda,
            {&nota_.cdsit_nota_venda_produto, &nota_.cdsit_nota_venda_servico, &nota_.cdsit_nota_venda_referenciada},
            nota_.estado_registro_nota);
    }

    NotaFiscalVenda& nota() { return nota_; }

protected:
    // The key comes as company, series, number, the order declared in the constructor. With fewer
    // than three parts the missing ones count as 0 and the global document key is left alone, so a
    // partial key does not overwrite what another window asked for.
    void abreChave(const std::vector<db::Value>& chave) override {
        const int serie = chave.size() > 1 ? chave[1].asInteger() : 0;
        const int numero = chave.size() > 2 ? chave[2].asInteger() : 0;
        if (chave.size() > 2) {
            serie_documento = QString::number(serie);
            numero_documento = numero;
        }
        nota_.abre(serie, numero);
    }
    int proximoNumero() override { return nota_.obtem_proximo_numero_nota_fiscal_venda(); }
    // The save reports a refusal through erro_gravacao and not by its return, so the flag is
    // turned here into the answer the window base expects.
    bool aplica() override {
        nota_.grava_nota_fiscal_venda();
        return !nota_.erro_gravacao;
    }
    // Numbers run per company and series, so the leading key is that pair. The series on the open
    // header wins; with no header open the series left in serie_documento is used.
    std::vector<db::Value> chaveLider() override {
        const int serie = cabecalho().active() ? cabecalho().fieldByName("SERIE").asInteger() : serie_documento.toInt();
        return {db::Value(empresa_atual), db::Value(serie)};
    }

private:
    NotaFiscalVenda nota_;
};

namespace {

QString colunaEmpresa(const char* coluna) {
    return dm->qryempresa.fieldByName(coluna).asString();
}

// "2" is the yes of the flag columns in this code and "1" the no; novoRegistro writes its flags
// the same way.
bool utilizaNfeEmpresa() {
    return colunaEmpresa("UTILIZA_NFE") == QLatin1String("2");
}

// The switch has no default; the empty text after it is reached only by a value outside the
// enumeration.
QString textoTab(Tfrmmov_nota_fiscal_venda::Aba a) {
    using A = Tfrmmov_nota_fiscal_venda::Aba;
    switch (a) {
        case A::Importacao: return QStringLiteral(" Dados da Importação ");
        case A::Produtos: return QStringLiteral(" Produtos ");
        case A::Servicos: return QStringLiteral(" Serviços ");
        case A::Transportadora: return QStringLiteral(" Transportadora ");
        case A::Referenciada: return QStringLiteral(" Nota Fiscal Referenciada ");
        case A::InformacoesAdicionais: return QStringLiteral(" Informações Adicionais   ");
        case A::Financeiro: return QStringLiteral(" Financeiro ");
        case A::Endereco: return QStringLiteral(" Endereço de Cobrança / Entrega");
        case A::Scan: return QStringLiteral("Contingência SCAN");
        case A::Pedidos: return QStringLiteral("Pedidos de Venda");
        case A::Autorizacao: return QStringLiteral("Dados de Autorização da NFe");
        case A::Devolucao: return QStringLiteral("Dados da Devolução");
    }
    return {};
}

// Object names of the tabs by position. montaLayout casts the same index to Aba to fetch the
// title, so a new tab has to take the same place here as in the enumeration; out of step, a tab
// would carry another one's title and name.
const char* const kNomesAbas[] = {"tsdados_importacao", "tsproduto",   "tsservico",         "tstransportadora",
                                  "tsnota_referenciada", "tsinformacoes_adicionais", "tsfinanceiro", "tsendereco",
                                  "tsscan",             "tspedido_venda", "tsautorizacao",   "tsdevolucao"};

// Called from the constructor's initializer list, before the window base exists. The lambdas may
// therefore keep the pointer, but the window itself must not be used until one of them is called
// later.
forms::DeclaracaoJanelaMovimento declaracao_nota(const TipoDocumentoNota& tipo, Tfrmmov_nota_fiscal_venda* janela) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = tipo.tela;
    d.registro.tabela = "MOV_NOTA_FISCAL_VENDA";
    d.registro.chave = {"EMPRESA", "SERIE", "NUMERO"};
    d.titulo = tipo.legenda;
    d.item = QStringLiteral("Nota Fiscal da Venda");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que a Nota Fiscal não foi Salvo.\r\rDesejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados da Nota Fiscal foram Alterados.\r\rDesejas Realmente Sair da Tela e Desfazer as "
        "Alterações ?");
    const QString dinheiro = QStringLiteral(",0.00");
    // The product grid's columns, keys and lookups of the tax codes (grade_produtos_nota.cpp).
    forms::DeclaracaoGradeMovimento produtos = declaracao_grade_produtos(janela);
    // The indexes are grid columns: 0 holds the product and 7 the line's nature of operation.
    // Moving a column in the product grid's declaration means moving these too.
    produtos.consulta[0] = [janela] { consulta_produto_item(*janela); };
    produtos.consulta[7] = [janela] { consulta_natureza_item(*janela); };
    forms::DeclaracaoGradeMovimento servicos;
    servicos.nome = QStringLiteral("dbnota_venda_servico");
    servicos.detalhe = 1;
    // Column 0 is bound by the company's code switches when the lines are installed.
    servicos.colunas = {
        {"SERVICO", QStringLiteral("Serviço")},
        {"DESCRICAO_SERVICO", QStringLiteral("Descrição do Serviço")},
        {"UNIDADE_SERVICO", QStringLiteral("UN"), {}, true},
        {"QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral(",0.000")},
        {"VALOR", QStringLiteral("Valor"), dinheiro},
        {"PERCENTUAL_DESCONTO", QStringLiteral("% Desc."), dinheiro},
        {"TOTAL", QStringLiteral("Total"), dinheiro, true},
    };
    // Quantity, unit value and discount percentage, by column position; the total at 6 is left out
    // because it is a read-only result.
    servicos.decimais = {3, 4, 5};
    // Column 2 is the read-only unit, so a move onto it lands on the quantity in column 3; the
    // other columns are kept as they are.
    servicos.salto = [](int c) { return c == 2 ? 3 : c; };
    servicos.pergunta_exclusao = [](db::ClientDataSet& linha) {
        return QStringLiteral("Desejas Realmente Excluir o Serviço ") + linha.fieldByName("DESCRICAO_SERVICO").asString() +
               QStringLiteral(" da Nota Fiscal ?");
    };
    // The grids are fetched later by position through tabela(), with GradeProdutos, GradeServicos
    // and GradeReferenciada, so this order is part of the agreement with the rest of the window.
    d.grades = {produtos, servicos, declaracao_grade_referenciada(janela)};
    return d;
}

}  // namespace

// The document type is worked out twice: the base needs it for its declaration before tipo_
// exists, and the member keeps it for novoRegistro and antesLimpar. Both calls read
// modelo_documento_fiscal, so the global has to be set before the window is built.
Tfrmmov_nota_fiscal_venda::Tfrmmov_nota_fiscal_venda(QWidget* pai)
    : forms::JanelaMovimento(declaracao_nota(tipo_documento_nota(modelo_documento_fiscal, utilizaNfeEmpresa()), this),
                             std::make_unique<RegistroNotaVenda>(dm->Firebird), pai),
      tipo_(tipo_documento_nota(modelo_documento_fiscal, utilizaNfeEmpresa())),
      utiliza_nfe_(utilizaNfeEmpresa()) {
    // The cast is unchecked and holds because the record given to the base two lines up is a
    // RegistroNotaVenda. The pointer is for access only; the unique_ptr handed to the base owns
    // the object.
    registroNota_ = static_cast<RegistroNotaVenda*>(&registro());
    setObjectName(QStringLiteral("frmmov_nota_fiscal_venda"));
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao();
    // The save asks for the record lock through this callback, since the datasets know nothing of
    // the window. The destructor takes it back.
    nota().bloqueia_registro_nota_fiscal_venda = [this] { bloqueia_registro_nota_fiscal_venda(); };
    montaLayout();
    // Hooked only after montaLayout, because aplicaRegistroAberto looks its widgets up by name and
    // uses several without testing them. The call right below brings the fresh window into the
    // same state as a record opened later.
    registroNota_->aoAbrir = [this] { aplicaRegistroAberto(); };
    aplicaRegistroAberto();
    aplicaChaves();
    // Header editing is allowed only while the record is in edit and the user's permission to save
    // holds; the lambda is asked each time, so a change of either takes effect at once.
    new CabecalhoNota(this, nota(), [this] { return emEdicao() && permite_gravar_tela; });
    liga_entrada_produto_nota(*this);
    liga_itens_servico_nota(*this);
    // Lets the invoice's own code clear the window by the same path as the clear button.
    nota().limpa_nota = [this] { btnlimparClick(); };
    liga_campos_item_nota(*this);
    liga_grade_referenciada(*this);
}

Tfrmmov_nota_fiscal_venda::~Tfrmmov_nota_fiscal_venda() {
    if (registroNota_) {
        // The family's closing still works the record: nothing of this window may be called then.
        registroNota_->aoAbrir = nullptr;
        registroNota_->nota().bloqueia_registro_nota_fiscal_venda = nullptr;
    }
    // The selections go back to zero so that a window opened later does not start on this
    // invoice's customer or product.
    cliente_selecionado = 0;
    produto_selecionado = 0;
    // The plain invoice screen leaves the model untouched when it is opened. Without this reset,
    // opening it after a consumer invoice would build the window as "NFCe" again.
    modelo_documento_fiscal.clear();
}

NotaFiscalVenda& Tfrmmov_nota_fiscal_venda::nota() {
    return registroNota_->nota();
}

int Tfrmmov_nota_fiscal_venda::estado_registro_nota() {
    return nota().estado_registro_nota;
}

QWidget* Tfrmmov_nota_fiscal_venda::primeiroCampo() const {
    return campo(QStringLiteral("edtcliente"));
}

// Start of the key for a new record. A header being inserted may still count as empty, so its
// state is tested as well as its rows; a series of 0 on it falls back to serie_documento. The
// const_cast is there only because the record's cabecalho() is reached from a const method.
std::vector<db::Value> Tfrmmov_nota_fiscal_venda::chaveInicial() const {
    auto& c = const_cast<Tfrmmov_nota_fiscal_venda*>(this)->registroNota_->cabecalho();
    const bool linha = c.active() && (!c.isEmpty() || c.state() == db::ClientDataSet::State::Insert);
    const int serie = linha && c.fieldByName("SERIE").asInteger() > 0 ? c.fieldByName("SERIE").asInteger()
                                                                       : serie_documento.toInt();
    return {db::Value(empresa_atual), db::Value(serie)};
}

// Builds the widgets top to bottom and gives each an object name. Those names are the link to the
// rest of the window: the checks, the Enter path and the visibility switches find fields by them,
// so renaming one here breaks its users without a compile error.
void Tfrmmov_nota_fiscal_venda::montaLayout() {
    resize(1180, 760);
    ui::Formulario& f = formulario();
    // Adds the same lookup handler to every header line. The second list of a line names the
    // fields that have a lookup, and consulta_campo_cabecalho receives the name of the one used.
    const auto adicionaLinha = [this](QBoxLayout* onde, const LinhaCabecalho& l) {
        JanelaMovimento::adicionaLinha(onde, l, [this](const QString& nome) { consulta_campo_cabecalho(nome); });
    };
    const QString dinheiro = QStringLiteral(",0.00");
    const auto valor = [&](const char* nome, const QString& rotulo, const char* coluna) {
        return ui::edit(nome, rotulo, coluna, 90).comFormato({dinheiro, {}, {}});
    };
    const auto data = [&](const char* nome, const QString& rotulo, const char* coluna) {
        return ui::edit(nome, rotulo, coluna, 80).comFormato({{}, {}, QStringLiteral("##/##/####")});
    };

    // Number line: series, lookup and status beside the family's number and arrows.
    QHBoxLayout* numero = layoutNumero();
    auto* sbconsulta = botaoConsulta(QStringLiteral("sbconsulta"));
    sbconsulta->setToolTip(QStringLiteral("Consulta"));
    // Position 2 is inside the number line the window base already built. The series below goes in
    // at count() - 1, that is, before the base's last item, while the status is appended after it.
    numero->insertWidget(2, sbconsulta);
    {
        auto* h = new QHBoxLayout;
        f.adiciona(ui::edit("edtserie", QStringLiteral("Série"), "SERIE", 50), h);
        numero->insertLayout(numero->count() - 1, h);
        auto* status = new QLabel(this);
        status->setObjectName(QStringLiteral("lblstatus"));
        QFont fonte = status->font();
        fonte.setBold(true);
        fonte.setPointSize(fonte.pointSize() + 3);
        status->setFont(fonte);
        status->setStyleSheet(QStringLiteral("color: navy;"));
        numero->addWidget(status);
    }
    connect(sbconsulta, &QToolButton::clicked, this, [this] { executa([this] { sbconsultaClick(); }); });

    auto* cabecalho = new QVBoxLayout;
    cabecalho->setSpacing(2);
    adicionaLinha(cabecalho, {{ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 70).obrigatorio(),
                               ui::edit("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"), "NOME_CLIENTE", 300),
                               ui::edit("edtnome_contato", QStringLiteral("Nome do Contato"), "NOME_CONTATO", 150),
                               ui::edit("edtfone_01_cliente", QStringLiteral("Fone 01"), "FONE_01_CLIENTE", 100),
                               ui::edit("edtcnpj_cpf_cliente", QStringLiteral("CNPJ / CPF"), "CNPJ_CPF_CLIENTE", 130),
                               ui::edit("edtie_rg_cliente", QStringLiteral("Insc. Estadual"), "IE_RG_CLIENTE", 110),
                               ui::edit("edttabela_preco_venda", QStringLiteral("Tabela Preço"), "TABELA_PRECO_VENDA", 60),
                               ui::edit("edtdescricao_tabela_preco_venda",
                                        QStringLiteral("Descrição da Tabela de Preço de Venda"),
                                        "DESCRICAO_TABELA_PRECO_VENDA", 200)},
                              {QStringLiteral("edtcliente"), QStringLiteral("edttabela_preco_venda")}});
    adicionaLinha(cabecalho, {{ui::edit("edtendereco_cliente", QStringLiteral("Endereço"), "ENDERECO_CLIENTE", 260),
                               ui::edit("edtnumero_endereco_cliente", QStringLiteral("Número"), "NUMERO_ENDERECO_CLIENTE", 60),
                               ui::edit("edtbairro_cliente", QStringLiteral("Bairro"), "BAIRRO_CLIENTE", 150),
                               ui::edit("edtcep_cliente", QStringLiteral("CEP"), "CEP_CLIENTE", 80),
                               ui::edit("edtcidade_cliente", QStringLiteral("Cidade"), "CIDADE_CLIENTE", 60),
                               ui::edit("edtnome_cidade_cliente", QStringLiteral("Nome da Cidade"), "NOME_CIDADE_CLIENTE", 170),
                               ui::edit("edtestado_cliente", QStringLiteral("Estado"), "ESTADO_CLIENTE", 40)},
                              {}});
    adicionaLinha(cabecalho,
                  {{ui::edit("edtvendedor", QStringLiteral("Vendedor"), "VENDEDOR", 60).obrigatorio(),
                    ui::edit("edtnome_vendedor", QStringLiteral("Nome do Vendedor"), "NOME_VENDEDOR", 200),
                    ui::edit("edtpercentual_comissao", QStringLiteral("% Comissão"), "PERCENTUAL_COMISSAO", 70)
                        .comFormato({dinheiro, {}, {}}),
                    ui::edit("edtnatureza_operacao_01", QStringLiteral("1º CFOP"), "NATUREZA_OPERACAO_01", 70).obrigatorio(),
                    ui::edit("edtdescricao_natureza_operacao_01", QStringLiteral("Descrição da 1º Natureza de Operação"),
                             "DESCRICAO_NATUREZA_OPERACAO_01", 290),
                    data("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO").obrigatorio(),
                    data("edtdata_saida", QStringLiteral("Data Saída"), "DATA_SAIDA"),
                    ui::edit("edthora_saida", QStringLiteral("Hora Saída"), "HORA_SAIDA", 50)
                        .comFormato({{}, {}, QStringLiteral("##:##")})},
                   {QStringLiteral("edtvendedor"), QStringLiteral("edtnatureza_operacao_01")}});
    adicionaLinha(cabecalho,
                  {{ui::check("cbutilizar_preco_promocao", QStringLiteral("Utilizar Preço de Promoção"), "UTILIZAR_PRECO_PROMOCAO"),
                    ui::check("cbnota_venda_consumidor_final", QStringLiteral("Venda a Consumidor Final"),
                              "NOTA_VENDA_CONSUMIDOR_FINAL"),
                    ui::check("cbnota_fiscal_produtor", QStringLiteral("Nota Fiscal de Produtor"), "NOTA_FISCAL_PRODUTOR"),
                    ui::check("cbnota_complemento_icms", QStringLiteral("Nota Complemento de Icms"), "NOTA_COMPLEMENTO_ICMS"),
                    ui::combo("cbfinalidade_emissao_nfe", QStringLiteral("Finalidade NF-e"), "FINALIDADE_EMISSAO_NFE", 130,
                              {QStringLiteral("Normal"), QStringLiteral("Complementar"), QStringLiteral("Ajuste"),
                               QStringLiteral("Devolução")}),
                    ui::combo("cbforma_emissao_nfe", QStringLiteral("Forma Emissão NF-e"), "FORMA_EMISSAO_NFE", 150,
                              {QStringLiteral("Normal"), QStringLiteral("Contingência FS"), QStringLiteral("Contingência SCAN"),
                               QStringLiteral("Contingência DPEC"), QStringLiteral("Contingência FS-DA"),
                               QStringLiteral("Contingência SVC-AN"), QStringLiteral("Contingência SVC-RS")})},
                   {}});
    adicionaLinha(cabecalho, {{ui::edit("edtpeso_bruto", QStringLiteral("Peso Bruto"), "PESO_BRUTO", 80)
                                   .comFormato({QStringLiteral(",0.000"), {}, {}}),
                               ui::edit("edtpeso_liquido", QStringLiteral("Peso Líquido"), "PESO_LIQUIDO", 80)
                                   .comFormato({QStringLiteral(",0.000"), {}, {}}),
                               ui::edit("edtvolume", QStringLiteral("Volume"), "VOLUME", 60),
                               ui::edit("edtcubagem", QStringLiteral("Cubagem"), "CUBAGEM", 70)
                                   .comFormato({QStringLiteral(",0.000"), {}, {}}),
                               valor("edtvalor_frete", QStringLiteral("Valor Frete"), "VALOR_FRETE"),
                               valor("edtvalor_seguro", QStringLiteral("Valor Seguro"), "VALOR_SEGURO"),
                               valor("edtvalor_despesa", QStringLiteral("Valor Despesa"), "VALOR_DESPESA"),
                               valor("edtvalor_desconto", QStringLiteral("Valor Desconto"), "VALOR_DESCONTO"),
                               valor("edtvalor_produtor", QStringLiteral("Valor Produtor"), "VALOR_PRODUTOR"),
                               valor("edttotal_nota", QStringLiteral("Total Nota"), "TOTAL_NOTA").negrito()},
                              {}});
    {
        // A QLabel has no click signal, so these two behave as links through eventFilter, which
        // recognises them by object name when the mouse button is released.
        auto* h = new QHBoxLayout;
        for (const auto& [nome, texto] : {std::pair{"lblimportar", "Importar Produtos ( F12 )"},
                                          std::pair{"lblduplicar", "Duplicar Registro ( F11 )"}}) {
            auto* l = new QLabel(QString::fromUtf8(texto), this);
            l->setObjectName(QString::fromLatin1(nome));
            l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
            h->addWidget(l);
        }
        h->addStretch();
        cabecalho->addLayout(h);
    }
    // The header block goes in at position 2 and the tabs later at 3, right under it. Exchanged,
    // the tab widget would be inserted before its neighbour exists and the order on screen would
    // change.
    layoutJanela()->insertLayout(2, cabecalho);

    std::vector<std::pair<QString, QString>> paginas;
    for (std::size_t i = 0; i < std::size(kNomesAbas); ++i) {
        paginas.emplace_back(QString::fromLatin1(kNomesAbas[i]), textoTab(static_cast<Aba>(i)));
    }
    QTabWidget* abas = montaAbas(QStringLiteral("pgnota_fiscal_venda"), paginas);
    // The cast is unchecked: it relies on the pages made by montaAbas having a vertical layout.
    const auto pag = [&](Aba a) { return static_cast<QVBoxLayout*>(pagina(a)->layout()); };

    adicionaLinha(pag(Aba::Importacao),
                  {{ui::edit("edtnumero_documento_importacao", QStringLiteral("Nº Documento (DI/DSI/DA)"),
                             "NUMERO_DOCUMENTO_IMPORTACAO", 130),
                    data("edtdata_registro_importacao", QStringLiteral("Data (DI/DSI/DA)"), "DATA_REGISTRO_IMPORTACAO"),
                    ui::edit("edtlocal_desembaraco_importacao", QStringLiteral("Local de Desembaraço"),
                             "LOCAL_DESEMBARACO_IMPORTACAO", 200),
                    ui::edit("edtuf_desembaraco_importacao", QStringLiteral("UF"), "UF_DESEMBARACO_IMPORTACAO", 40),
                    data("edtdata_desembaraco_importacao", QStringLiteral("Desembaraço"), "DATA_DESEMBARACO_IMPORTACAO")},
                   {}});
    adicionaLinha(pag(Aba::Importacao),
                  {{valor("edttotal_importacao_invoice", QStringLiteral("Total Invoice"), "TOTAL_IMPORTACAO_INVOICE"),
                    valor("edttotal_importacao_real", QStringLiteral("Total Imp. R$"), "TOTAL_IMPORTACAO_REAL"),
                    valor("edttotal_base_calculo_importacao", QStringLiteral("Base I.I."), "TOTAL_BASE_CALCULO_IMPORTACAO"),
                    valor("edtvalor_importacao", QStringLiteral("Valor I.I."), "VALOR_IMPORTACAO")},
                   {}});
    pag(Aba::Importacao)->addStretch();

    for (std::size_t g : {GradeProdutos, GradeServicos, GradeReferenciada}) {
        tabela(g)->verticalHeader()->setDefaultSectionSize(22);
    }
    pag(Aba::Produtos)->addWidget(tabela(GradeProdutos));
    adicionaLinha(pag(Aba::Produtos),
                  {{valor("edttotal_produto", QStringLiteral("Total Produtos"), "TOTAL_PRODUTO").negrito(),
                    valor("edtbase_icms", QStringLiteral("Base Icms"), "BASE_ICMS"),
                    valor("edtvalor_icms", QStringLiteral("Valor Icms"), "VALOR_ICMS"),
                    valor("edtbase_ipi", QStringLiteral("Base Ipi"), "BASE_IPI"),
                    valor("edtvalor_ipi", QStringLiteral("Valor Ipi"), "VALOR_IPI"),
                    valor("edtbase_substituicao_tributaria", QStringLiteral("Base ST"), "BASE_SUBSTITUICAO_TRIBUTARIA"),
                    valor("edtvalor_substituicao_tributaria", QStringLiteral("Valor ST"), "VALOR_SUBSTITUICAO_TRIBUTARIA"),
                    valor("edtbase_debito_subst_tributaria", QStringLiteral("Base Déb. ST"), "BASE_DEBITO_SUBST_TRIBUTARIA"),
                    valor("edtvalor_debito_subst_tributaria", QStringLiteral("Valor Déb. ST"), "VALOR_DEBITO_SUBST_TRIBUTARIA"),
                    valor("edtvalor_debito_icms", QStringLiteral("Débito Icms"), "VALOR_DEBITO_ICMS")},
                   {}});

    pag(Aba::Servicos)->addWidget(tabela(GradeServicos));
    adicionaLinha(pag(Aba::Servicos),
                  {{valor("edttotal_servico", QStringLiteral("Total Serviços"), "TOTAL_SERVICO").negrito(),
                    valor("edtaliquota_iss", QStringLiteral("Aliq. Iss"), "ALIQUOTA_ISS"),
                    valor("edtbase_iss", QStringLiteral("Base Iss"), "BASE_ISS"),
                    valor("edtvalor_iss", QStringLiteral("Valor Iss"), "VALOR_ISS")},
                   {}});

    adicionaLinha(pag(Aba::Transportadora),
                  {{ui::edit("edttransportadora", QStringLiteral("Transportadora"), "TRANSPORTADORA", 70),
                    ui::edit("edtnome_transportadora", QStringLiteral("Nome da Transportadora"), "NOME_TRANSPORTADORA", 280),
                    ui::edit("edtcnpj_cpf_transportadora", QStringLiteral("CNPJ / CPF"), "CNPJ_CPF_TRANSPORTADORA", 130),
                    ui::edit("edtie_rg_transportadora", QStringLiteral("Insc. Estadual"), "IE_RG_TRANSPORTADORA", 110)},
                   {QStringLiteral("edttransportadora")}});
    adicionaLinha(pag(Aba::Transportadora),
                  {{ui::edit("edtendereco_transportadora", QStringLiteral("Endereço"), "ENDERECO_TRANSPORTADORA", 250),
                    ui::edit("edtnumero_endereco_transportadora", QStringLiteral("Número"), "NUMERO_ENDERECO_TRANSPORTADORA", 60),
                    ui::edit("edtbairro_transportadora", QStringLiteral("Bairro"), "BAIRRO_TRANSPORTADORA", 150),
                    ui::edit("edtnome_cidade_transportadora", QStringLiteral("Cidade"), "NOME_CIDADE_TRANSPORTADORA", 170),
                    ui::edit("edtestado_transportadora", QStringLiteral("Estado"), "ESTADO_TRANSPORTADORA", 40)},
                   {}});
    adicionaLinha(pag(Aba::Transportadora),
                  {{ui::edit("edtplaca", QStringLiteral("Placa"), "PLACA", 80).maiusculas(),
                    ui::edit("edtuf_placa", QStringLiteral("UF Placa"), "UF_PLACA", 40).maiusculas(),
                    ui::edit("edtplaca_reboque", QStringLiteral("Placa Reboque"), "PLACA_REBOQUE", 80).maiusculas(),
                    ui::edit("edtuf_placa_reboque", QStringLiteral("UF Reb."), "UF_PLACA_REBOQUE", 40).maiusculas(),
                    ui::edit("edtnome_motorista", QStringLiteral("Nome Motorista"), "NOME_MOTORISTA", 200),
                    ui::edit("edtdocumento_motorista", QStringLiteral("Documento Motorista"), "DOCUMENTO_MOTORISTA", 120),
                    ui::edit("edtmodalidade_frete", QStringLiteral("Modalidade Frete"), "MODALIDADE_FRETE", 60),
                    ui::edit("edtdescricao_modalidade_frete", QStringLiteral("Descrição da Modalidade do Frete"),
                             "DESCRICAO_MODALIDADE_FRETE", 200)},
                   {QStringLiteral("edtplaca"), QStringLiteral("edtmodalidade_frete")}});
    adicionaLinha(pag(Aba::Transportadora),
                  {{ui::edit("edtredespacho", QStringLiteral("Redespacho"), "TRANSP_REDESPACHO", 70),
                    ui::edit("edtnome_transp_redespacho", QStringLiteral("Nome do Redespacho"), "NOME_TRANSP_REDESPACHO", 280),
                    ui::edit("edtcnpj_cpf_transp_redespacho", QStringLiteral("CNPJ"), "CNPJ_CPF_TRANSP_REDESPACHO", 130)},
                   {QStringLiteral("edtredespacho")}});
    pag(Aba::Transportadora)->addStretch();

    adicionaLinha(pag(Aba::Referenciada),
                  {{ui::edit("edtmodelo_nota_referenciada", QStringLiteral("Modelo"), "MODELO_NOTA_REFERENCIADA", 50),
                    ui::edit("edtdescricao_modelo_nota_referenciada",
                             QStringLiteral("Descrição do Modelo da Nota Fiscal Referenciada"),
                             "DESCRICAO_MODELO_NOTA_REFERENCIADA", 300)},
                   {QStringLiteral("edtmodelo_nota_referenciada")}});
    pag(Aba::Referenciada)->addWidget(tabela(GradeReferenciada));

    adicionaLinha(pag(Aba::InformacoesAdicionais),
                  {{ui::edit("edtnatureza_operacao_02", QStringLiteral("2º CFOP"), "NATUREZA_OPERACAO_02", 70),
                    ui::edit("edtdescricao_natureza_operacao_02", QStringLiteral("Descrição da 2º Natureza de Operação"),
                             "DESCRICAO_NATUREZA_OPERACAO_02", 250),
                    ui::edit("edtespecie", QStringLiteral("Espécie"), "ESPECIE", 100),
                    ui::edit("edtmarca", QStringLiteral("Marca"), "MARCA", 100),
                    ui::edit("edtnumeracao_volume_transportado", QStringLiteral("Numeração do Volume Transportado"),
                             "NUMERACAO_VOLUME_TRANSPORTADO", 150),
                    ui::edit("edtdocumento_estrangeiro", QStringLiteral("Documento Estrangeiro"), "DOCUMENTO_ESTRANGEIRO", 130)},
                   {QStringLiteral("edtnatureza_operacao_02")}});
    adicionaLinha(pag(Aba::InformacoesAdicionais),
                  {{ui::edit("edtlegislacao", QStringLiteral("Legislação"), "LEGISLACAO", 60),
                    ui::edit("edtdescricao_legislacao", QStringLiteral("Descrição da Legislação"), "DESCRICAO_LEGISLACAO", 400)},
                   {QStringLiteral("edtlegislacao")}});
    adicionaLinha(pag(Aba::InformacoesAdicionais),
                  {{ui::memo("mmobservacao_legislacao", QStringLiteral("Detalhamento da Legislação"), "OBSERVACAO_LEGISLACAO",
                             520, 90),
                    ui::memo("mmobservacao_extra", QStringLiteral("Observações Extra"), "OBSERVACAO_EXTRA", 520, 90)},
                   {}});
    pag(Aba::InformacoesAdicionais)->addStretch();

    // One line for a code with its description. The code field is named again in the lookup list,
    // so the code, and not the description, opens the lookup.
    const auto codigoDescricao = [&](const char* nome, const QString& rotulo, const char* coluna, const char* nomeDesc,
                                     const char* colunaDesc, int largura = 70, ui::FormatoCampo formato = {}) {
        adicionaLinha(pag(Aba::Financeiro),
                      {{ui::edit(nome, rotulo, coluna, largura).comFormato(formato),
                        ui::edit(nomeDesc, QStringLiteral("Descrição"), colunaDesc, 350)},
                       {QString::fromLatin1(nome)}});
    };
    codigoDescricao("edtinstrucao_cobranca", QStringLiteral("Inst. Cobrança"), "INSTRUCAO_COBRANCA",
                    "edtdescricao_instrucao_cobranca", "DESCRICAO_INSTRUCAO_COBRANCA");
    codigoDescricao("edtcentro_custo", QStringLiteral("Centro Custo"), "CENTRO_CUSTO", "edtdescricao_centro_custo",
                    "DESCRICAO_CENTRO_CUSTO");
    codigoDescricao("edtplano_contas", QStringLiteral("Plano Contas"), "PLANO_CONTAS", "edtdescricao_plano_contas",
                    "DESCRICAO_PLANO_CONTAS", 120, {{}, {}, QStringLiteral("##.##.##.##.###")});
    codigoDescricao("edtindicador_forma_pagamento", QStringLiteral("Forma Pagto"), "INDICADOR_FORMA_PAGAMENTO",
                    "edtdescricao_indicador_forma_pagamento", "DESCRICAO_INDICADOR_FORMA_PAGAMENTO");
    codigoDescricao("edtconvenio", QStringLiteral("Convênio"), "CONVENIO", "edtnome_convenio", "NOME_CONVENIO");
    pag(Aba::Financeiro)->addStretch();

    // Both address blocks come from the same patterns: "%1" becomes "cobranca" in the widget name
    // and "COBRANCA" in the column name, giving edtendereco_cobranca_cliente over
    // ENDERECO_COBRANCA_CLIENTE. A new field here needs both columns to exist.
    for (const char* bloco : {"COBRANCA", "ENTREGA"}) {
        const QString b = QString::fromLatin1(bloco).toLower();
        const auto nome = [&](const char* c) { return ("edt" + QString::fromLatin1(c).arg(b)).toLatin1(); };
        const auto col = [&](const char* c) { return QString::fromLatin1(c).arg(QString::fromLatin1(bloco)).toLatin1(); };
        // The byte arrays are held in named variables because the field descriptions below take
        // raw pointers into them; a temporary would be gone before the line is built.
        const QByteArray n1 = nome("endereco_%1_cliente"), c1 = col("ENDERECO_%1_CLIENTE");
        const QByteArray n2 = b == QLatin1String("cobranca") ? nome("numero_end_%1_cliente") : nome("numero_end_%1_cliente");
        const QByteArray c2 = col("NUMERO_END_%1_CLIENTE");
        const QByteArray n3 = nome("bairro_%1_cliente"), c3 = col("BAIRRO_%1_CLIENTE");
        const QByteArray n4 = nome("cep_%1_cliente"), c4 = col("CEP_%1_CLIENTE");
        const QByteArray n5 = nome("nome_cidade_%1_cliente"), c5 = col("NOME_CIDADE_%1_CLIENTE");
        const QByteArray n6 = nome("estado_%1_cliente"), c6 = col("ESTADO_%1_CLIENTE");
        const QString titulo = b == QLatin1String("cobranca") ? QStringLiteral("Endereço de Cobrança")
                                                               : QStringLiteral("Endereço de Entrega");
        adicionaLinha(pag(Aba::Endereco), {{ui::edit(n1.constData(), titulo, c1.constData(), 260),
                                            ui::edit(n2.constData(), QStringLiteral("Número"), c2.constData(), 60),
                                            ui::edit(n3.constData(), QStringLiteral("Bairro"), c3.constData(), 150),
                                            ui::edit(n4.constData(), QStringLiteral("CEP"), c4.constData(), 80),
                                            ui::edit(n5.constData(), QStringLiteral("Cidade"), c5.constData(), 170),
                                            ui::edit(n6.constData(), QStringLiteral("Estado"), c6.constData(), 40)},
                                           {}});
    }
    adicionaLinha(pag(Aba::Endereco),
                  {{ui::edit("edtcnpj_cpf_local_entrega_cliente", QStringLiteral("CNPJ / CPF da Entrega"),
                             "CNPJ_CPF_LOCAL_ENTREGA_CLIENTE", 130),
                    ui::edit("edtie_local_entrega_cliente", QStringLiteral("Insc. Estadual da Entrega"),
                             "IE_LOCAL_ENTREGA_CLIENTE", 110)},
                   {}});
    pag(Aba::Endereco)->addStretch();

    adicionaLinha(pag(Aba::Scan),
                  {{data("edtdata_entrada_nfe_scan", QStringLiteral("Data Entrada SCAN"), "DATA_ENTRADA_NFE_SCAN"),
                    ui::edit("edtjustificativa_nfe_scan", QStringLiteral("Justificativa da Entrada em SCAN"),
                             "JUSTIFICATIVA_NFE_SCAN", 500)},
                   {}});
    pag(Aba::Scan)->addStretch();

    {
        auto* pedidos = new QTableView(pagina(Aba::Pedidos));
        pedidos->setObjectName(QStringLiteral("dbpedido_venda"));
        pag(Aba::Pedidos)->addWidget(pedidos);
    }

    adicionaLinha(pag(Aba::Autorizacao),
                  {{ui::edit("edtnumero_lote_nfe", QStringLiteral("Lote"), "NUMERO_LOTE_NFE", 70),
                    ui::edit("edtprotocolo_envio_nfe", QStringLiteral("Protocolo de Autorização"), "PROTOCOLO_ENVIO_NFE", 150),
                    ui::edit("edtprotocolo_cancelamento_nfe", QStringLiteral("Protocolo Cancelamento"),
                             "PROTOCOLO_CANCELAMENTO_NFE", 150),
                    ui::edit("edtmotivo_cancelamento", QStringLiteral("Motivo do Cancelamento"), "MOTIVO_CANCELAMENTO", 300)},
                   {}});
    {
        auto* h = new QHBoxLayout;
        auto* rot = new QLabel(QStringLiteral("Chave de Acesso"), this);
        // Not bound to a column: the stored identification is longer than the key, so
        // aplicaRegistroAberto puts its first 44 characters here.
        auto* chave = new QLineEdit(this);
        chave->setObjectName(QStringLiteral("edtchave_acesso"));
        chave->setReadOnly(true);
        chave->setFixedWidth(360);
        h->addWidget(rot);
        h->addWidget(chave);
        auto* devolver = botao("btndevolver", QStringLiteral("Devolver"));
        h->addWidget(devolver);
        h->addStretch();
        pag(Aba::Autorizacao)->addLayout(h);
        auto* eventos = new QTableView(pagina(Aba::Autorizacao));
        eventos->setObjectName(QStringLiteral("dbnota_fiscal_eventos"));
        pag(Aba::Autorizacao)->addWidget(new QLabel(QStringLiteral("Eventos da NFe"), this));
        pag(Aba::Autorizacao)->addWidget(eventos);
    }
    {
        auto* h = new QHBoxLayout;
        // Displays without a column of this invoice behind them; aplicaRegistroAberto fills them
        // when the invoice being returned is found.
        for (const auto& [nome, texto, largura] :
             {std::tuple{"edtchave_acesso_devolucao", "Chave de Acesso", 330}, std::tuple{"edtserie_devolucao", "Série", 50},
              std::tuple{"edtnumero_devolucao", "Número", 70}, std::tuple{"edttipo_devolucao", "Tipo da Devolução", 120},
              std::tuple{"edtdevolucao_recebida", "Recebida", 50},
              std::tuple{"edtdata_recto_devolucao", "Data do Recebimento", 90}}) {
            exibicao(h, nome, QString::fromUtf8(texto), largura);
        }
        f.adiciona(ui::edit("edtsituacao_pedido_venda_original", QStringLiteral("Situação do Pedido de Venda Original"),
                            "SITUACAO_PEDIDO_VENDA_ORIGINAL", 150),
                   h);
        h->addStretch();
        pag(Aba::Devolucao)->addLayout(h);
        pag(Aba::Devolucao)->addStretch();
    }
    layoutJanela()->insertWidget(3, abas, 1);

    // Buttons: the family's, with the invoice's own between and after them.
    QHBoxLayout* botoes = layoutBotoes();
    // The exit button is taken out of the family's row and put back after a stretch, so that the
    // invoice's own buttons stand together and exit stays at the far end.
    QWidget* sair = campo(QStringLiteral("btnsair"));
    botoes->removeWidget(sair);
    // The first two buttons of the family keep their place; delete, print and preview follow them,
    // in the order of the list.
    int pos = 2;
    for (const auto& [nome, texto] : {std::pair{"btnexcluir", "Excluir"}, std::pair{"btnimprimir", "Imprimir"},
                                      std::pair{"btnvisualizar", "Visualizar"}}) {
        botoes->insertWidget(pos++, botao(nome, QString::fromUtf8(texto)));
    }
    for (const auto& [nome, texto] : {std::pair{"btnvencimento", "Vencimento"}, std::pair{"btncancelar", "Cancelar"},
                                      std::pair{"btncupom", "Cupom"}, std::pair{"btnvisualizar_xml", "Visualizar XML"}}) {
        botoes->addWidget(botao(nome, QString::fromUtf8(texto)));
    }
    botoes->addStretch();
    botoes->addWidget(sair);
    // The cast result is not tested, so each name has to be one of the push buttons made above.
    // The handlers can leave by Abort, which is why the click runs them inside executa and not
    // directly in Qt's signal.
    const auto liga = [this](const char* nome, void (Tfrmmov_nota_fiscal_venda::*acao)()) {
        auto* b = qobject_cast<QPushButton*>(campo(QString::fromLatin1(nome)));
        connect(b, &QPushButton::clicked, this, [this, acao] { executa([this, acao] { (this->*acao)(); }); });
    };
    liga("btnexcluir", &Tfrmmov_nota_fiscal_venda::btnexcluirClick);
    liga("btnimprimir", &Tfrmmov_nota_fiscal_venda::btnimprimirClick);
    liga("btnvisualizar", &Tfrmmov_nota_fiscal_venda::btnvisualizarClick);
    liga("btnvencimento", &Tfrmmov_nota_fiscal_venda::btnvencimentoClick);
    liga("btncancelar", &Tfrmmov_nota_fiscal_venda::btncancelarClick);
    liga("btncupom", &Tfrmmov_nota_fiscal_venda::btncupomClick);
    liga("btnvisualizar_xml", &Tfrmmov_nota_fiscal_venda::btnvisualizar_xmlClick);
    liga("btndevolver", &Tfrmmov_nota_fiscal_venda::btndevolverClick);

    // Header fields' exits and keys reach the window's filter through the application-wide one
    // the window base installs; a second filter on each field would run every exit twice.
    // Read-only displays.
    for (const char* nome : {"edtnome_vendedor", "edtdescricao_natureza_operacao_01", "edtdescricao_tabela_preco_venda",
                             "edttotal_nota", "edttotal_produto", "edttotal_servico", "edtdescricao_legislacao",
                             "edtdescricao_natureza_operacao_02", "edtdescricao_modelo_nota_referenciada",
                             "edtdescricao_instrucao_cobranca", "edtdescricao_centro_custo", "edtdescricao_plano_contas",
                             "edtdescricao_indicador_forma_pagamento", "edtnome_convenio", "edtdescricao_modalidade_frete",
                             "edtnumero_lote_nfe", "edtprotocolo_envio_nfe", "edtprotocolo_cancelamento_nfe",
                             "edtmotivo_cancelamento", "edtsituacao_pedido_venda_original"}) {
        // A name with no bound field is passed over. These columns are filled by lookups, sums or
        // the authorisation, and typing over them would part the text from the code it describes.
        if (auto* l = ligacao(QString::fromLatin1(nome))) {
            l->defineSomenteLeitura(true);
        }
    }
}

// F11 and F12 do the same as the two links under the header, which show these keys in their
// captions. F2 and Ctrl+H share one handler and differ in the number passed to it.
void Tfrmmov_nota_fiscal_venda::aplicaChaves() {
    defineTecla(Qt::Key_F11, [this] { lblduplicarClick(); });
    defineTecla(Qt::Key_F12, [this] { lblimportarClick(); });
    defineTecla(Qt::Key_F2, [this] { trata_tecla_cadastro(Qt::Key_F2, 1, this, registroNota_->cabecalho()); });
    defineTecla(Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, registroNota_->cabecalho()); },
                Qt::ControlModifier);
}

// A consumer invoice takes products only, a service invoice services only. Every other model, the
// blank one included, shows products, and services just when the company does not use the NF-e.
// antesGravar refuses the same mixtures by the status word, so a change here usually needs one
// there.
void Tfrmmov_nota_fiscal_venda::configuraTipo() {
    auto* consumidor = campo(QStringLiteral("cbnota_venda_consumidor_final"));
    const QString modelo = modelo_documento_fiscal;
    if (modelo == QLatin1String("NFCe")) {
        consumidor->setVisible(false);
        mostraAba(Aba::Produtos, true);
        mostraAba(Aba::Servicos, false);
    } else if (modelo == QLatin1String("NFSe")) {
        consumidor->setVisible(true);
        consumidor->setEnabled(false);
        mostraAba(Aba::Produtos, false);
        mostraAba(Aba::Servicos, true);
    } else {
        consumidor->setVisible(true);
        mostraAba(Aba::Produtos, true);
        mostraAba(Aba::Servicos, !utiliza_nfe_);
    }
}

// Qt sends a show event each time the window is shown again, so the set-up is held to the first by
// aberturaFeita_. It runs before the base's own handling, and the fields therefore appear already
// arranged.
void Tfrmmov_nota_fiscal_venda::showEvent(QShowEvent* e) {
    if (!aberturaFeita_) {
        aberturaFeita_ = true;
        duplicando_registro = false;
        configuraTipo();
        // Company switches.
        const auto mostra = [this](const char* nome, bool sim) {
            // A missing widget or caption is passed over. The caption is a separate label and has
            // to be hidden with its field, or it would stand alone on the line.
            if (QWidget* w = campo(QString::fromLatin1(nome))) {
                w->setVisible(sim);
                if (QLabel* r = rotulo(QString::fromLatin1(nome))) {
                    r->setVisible(sim);
                }
            }
        };
        mostra("cbutilizar_preco_promocao",
               colunaEmpresa("PERMITE_VENDER_PRECO_PROMOCAO") == QLatin1String("2") &&
                   colunaEmpresa("TIPO_TABELA_PRECO_PROMOCAO") ==
                       QStringLiteral("Utiliza o Preço de Promoção como Preço a Vista"));
        // The price table and the customer's phone and document fields take turns on the same
        // header line: a company that works with price tables sees the former, another one the
        // latter.
        const bool usaTabela = colunaEmpresa("UTILIZA_TABELA_PRECO_VENDA") == QLatin1String("2");
        for (const char* n : {"edttabela_preco_venda", "sbtabela_preco_venda", "edtdescricao_tabela_preco_venda"}) {
            mostra(n, usaTabela);
        }
        for (const char* n : {"edtfone_01_cliente", "edtcnpj_cpf_cliente", "edtie_rg_cliente"}) {
            mostra(n, !usaTabela);
        }
        const bool convenio = colunaEmpresa("USA_CONVENIO_NFE") == QLatin1String("2");
        for (const char* n : {"edtconvenio", "sbconvenio", "edtnome_convenio"}) {
            mostra(n, convenio);
        }
        // Paper invoices, or an NF-e set-up.
        const bool papel = !utiliza_nfe_ || (texto_retorno == QStringLiteral("Ordem Serviço") &&
                                             serie_documento != colunaEmpresa("SERIE_NOTA_FISCAL_VENDA"));
        const bool servico = modelo_documento_fiscal == QLatin1String("NFSe");
        mostra("cbfinalidade_emissao_nfe", !papel && !servico);
        mostra("cbforma_emissao_nfe", !papel && !servico);
        mostra("cbnota_complemento_icms", papel);
        mostra("cbnota_fiscal_produtor", papel || !servico);
        // An electronic invoice is not cancelled by this button; aplicaRegistroAberto switches it
        // off again for a header of model 55, even when the set-up here allowed it.
        campo(QStringLiteral("btncancelar"))->setEnabled(papel);
        const QString cor = papel ? QStringLiteral("color: black;") : QStringLiteral("color: red;");
        for (const char* n : {"edtmodalidade_frete", "edtindicador_forma_pagamento"}) {
            if (QLabel* r = rotulo(QString::fromLatin1(n))) {
                r->setStyleSheet(cor);
            }
        }
        // The component is prepared once, at the opening, for the NF-e and the consumer invoice;
        // paper and service invoices do not go through it.
        if (!papel && !servico) {
            fiscal::configura_componente_nfe();
        }
        auto* produtos = tabela(GradeProdutos);
        // Grid coding needs both switches: product references off and the bar code type "Grade".
        // Columns 3 to 5 are shown only then, and the description in column 1 narrows from 265 to
        // 200 to make room for them.
        const bool grade = colunaEmpresa("USA_REFERENCIA_COMPRA_VENDA") != QLatin1String("2") &&
                           colunaEmpresa("TIPO_CODIGO_BARRAS") == QLatin1String("Grade");
        for (int c = 3; c <= 5; ++c) {
            produtos->setColumnHidden(c, !grade);
        }
        produtos->setColumnWidth(1, grade ? 200 : 265);
        produtos->setColumnWidth(20, 50);
        campo(QStringLiteral("btncupom"))->setEnabled(usa_impressora_fiscal == QLatin1String("Sim"));
        campo(QStringLiteral("lblimportar"))->setVisible(true);
        campo(QStringLiteral("lblduplicar"))->setVisible(false);
    }
    // Kept apart from aberturaFeita_, which is already true by now. The tab can be chosen only
    // after the base has handled the first show, so the question is remembered across that call.
    const bool primeira = !mostrada_nota_;
    mostrada_nota_ = true;
    forms::JanelaMovimento::showEvent(e);
    // State 0 with a number above zero is a stored invoice, opened from another window for
    // instance. It starts on the products, or on the services when the products tab is hidden.
    if (primeira && estado_registro_nota() == 0 && registroNota_->numero() > 0) {
        selecionaAba(abaVisivel(Aba::Produtos) ? Aba::Produtos : Aba::Servicos);
    }
}

// Brings the window in line with the open record. It runs at the opening, with or without a row,
// and after each record the base opens, so everything it shows for one invoice it must also be
// able to hide for the next.
void Tfrmmov_nota_fiscal_venda::aplicaRegistroAberto() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    const bool linha = c.active() && (!c.isEmpty() || c.state() == db::ClientDataSet::State::Insert);
    // Without a row each column reads as an empty text, so the comparisons below fail and the tabs
    // for authorisation, import and contingency close by themselves.
    const auto t = [&](const char* coluna) { return linha ? c.fieldByName(coluna).asString() : QString(); };
    const QString status = t("STATUS");
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblstatus"))) {
        l->setText(status);
    }
    // Whole words are compared, so this tab follows the NF-e statuses only; "NFCE Autorizada" does
    // not match.
    const bool autorizada = status == QLatin1String("NFE Autorizada");
    const bool cancelada = status == QLatin1String("NFE Cancelada");
    mostraAba(Aba::Autorizacao, autorizada || cancelada);
    if (auto* chave = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtchave_acesso")))) {
        // An access key has 44 digits, and the stored identification may carry more text behind
        // them.
        chave->setText(autorizada || cancelada ? t("IDENTIFICACAO_ARQUIVO_XML_NFE").left(44) : QString());
    }
    for (const char* n : {"edtprotocolo_cancelamento_nfe", "edtmotivo_cancelamento"}) {
        campo(QString::fromLatin1(n))->setVisible(cancelada);
        if (QLabel* r = rotulo(QString::fromLatin1(n))) {
            r->setVisible(cancelada);
        }
    }
    // A CFOP that begins with 3 is an entry from abroad. valida makes the fields of this tab
    // compulsory by the same test.
    mostraAba(Aba::Importacao, t("NATUREZA_OPERACAO_01").startsWith(u'3'));
    mostraAba(Aba::Scan, t("FORMA_EMISSAO_NFE") == QStringLiteral("Contingência SCAN"));

    // The invoice this one returns, found by the referenced key as stored.
    bool devolucao = false;
    // A new invoice has no stored references yet, so the search waits until there is a number.
    if (linha && c.fieldByName("NUMERO").asInteger() > 0) {
        // The typed key may hold blanks, which REPLACE takes out before it is used as a prefix of
        // the stored identification. The condition on the length is essential: an empty text is a
        // prefix of everything, and a blank reference would otherwise match an unrelated invoice.
        db::Statement st(dm->Firebird,
                         "SELECT FIRST 1 R.SERIE, R.NUMERO, R.IDENTIFICACAO_ARQUIVO_XML_NFE FROM MOV_IT_NOTA_VENDA_REFERENCIADA I "
                         "JOIN MOV_NOTA_FISCAL_VENDA R ON R.EMPRESA = I.EMPRESA "
                         "AND R.IDENTIFICACAO_ARQUIVO_XML_NFE STARTING WITH REPLACE(I.IDENTIFICACAO_ARQUIVO_XML, ' ', '') "
                         "WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO "
                         "AND CHAR_LENGTH(TRIM(I.IDENTIFICACAO_ARQUIVO_XML)) > 0");
        st.param("EMPRESA") = empresa_atual;
        st.param("SERIE") = c.fieldByName("SERIE").asInteger();
        st.param("NUMERO") = c.fieldByName("NUMERO").asInteger();
        st.execute();
        if (st.next() && st.field(1).asInteger() > 0) {
            devolucao = true;
            const auto poe = [this](const char* nome, const QString& texto) {
                qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nome)))->setText(texto);
            };
            poe("edtserie_devolucao", st.field(0).asString());
            poe("edtnumero_devolucao", st.field(1).asString());
            poe("edtchave_acesso_devolucao", st.field(2).asString().left(44));
            poe("edttipo_devolucao", t("TIPO_DEVOLUCAO"));
            poe("edtdevolucao_recebida", t("DEVOLUCAO_RECEBIDA") == QLatin1String("2") ? QStringLiteral("Sim")
                                                                                       : QStringLiteral("Não"));
            // A null date is shown as blank; it means the return has not been received yet.
            poe("edtdata_recto_devolucao",
                c.fieldByName("DATA_RECTO_DEVOLUCAO").isNull()
                    ? QString()
                    : c.fieldByName("DATA_RECTO_DEVOLUCAO").asDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        }
        st.close();
    }
    mostraAba(Aba::Devolucao, devolucao);

    ajusta_colunas_nota_referenciada(tabela(GradeReferenciada), t("MODELO_NOTA_REFERENCIADA").trimmed());
    // Model 55 is the NF-e, whose cancellation has to go through the authority.
    if (QWidget* cancelar = campo(QStringLiteral("btncancelar")); cancelar && t("MODELO_DOCUMENTO_FISCAL") == QLatin1String("55")) {
        cancelar->setEnabled(false);
    }
    if (QWidget* excluir = campo(QStringLiteral("btnexcluir"))) {
        excluir->setEnabled(permite_excluir_tela);
    }
    // Comes after the row is in place, as the tax columns of the grid depend on the invoice now
    // open.
    ajusta_colunas_impostos_itens(*this);
}

// The purpose of the invoice decides which tax columns the lines show, so they are arranged again
// when the user leaves the field.
void Tfrmmov_nota_fiscal_venda::cbfinalidade_emissao_nfeExit() {
    ajusta_colunas_impostos_itens(*this);
}

// Defaults of a new header. The lookup-backed ones come last, since they pass through the same
// checks as typed values and may rely on the fields set before them.
void Tfrmmov_nota_fiscal_venda::novoRegistro() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    // A column the dataset does not have is passed over without an error, so a misspelt name here
    // would go unnoticed.
    const auto poe = [&](const char* coluna, const db::Value& v) {
        if (c.findField(coluna)) {
            c.fieldByName(coluna).setValue(v);
        }
    };
    const auto texto = [](const QString& s) { return db::Value(s); };
    // Taken when the record is created, so the invoice keeps one code through its later saves.
    poe("CODIGO_NUMERICO", db::Value(fiscal::CodigoNumericoAleatorio(c.fieldByName("NUMERO").asInteger())));
    poe("TIPO_NOTA", texto(tipo_.tipo_nota));
    poe("MODELO_DOCUMENTO_FISCAL", texto(tipo_.modelo));
    poe("STATUS", texto(tipo_.status_pendente));
    // A consumer invoice is by definition a sale to a final consumer, and configuraTipo hides the
    // box there, so the value can only come from here.
    poe("NOTA_VENDA_CONSUMIDOR_FINAL",
        texto(modelo_documento_fiscal == QLatin1String("NFCe") ? QStringLiteral("2") : QStringLiteral("1")));
    if (colunaEmpresa("PREENCHER_DATA_HORA_SAIDA") == QLatin1String("2")) {
        poe("DATA_SAIDA", db::Value(QDate::currentDate()));
    }
    poe("EMISSAO", db::Value(QDate::currentDate()));
    poe("ESPECIE", texto(colunaEmpresa("ESPECIE_NOTA_FISCAL_VENDA")));
    poe("MARCA", texto(colunaEmpresa("MARCA_NOTA_FISCAL_VENDA")));
    // Rates are rounded to 2 decimals on the way in, so the header keeps what the field displays
    // and not a longer binary fraction.
    poe("ALIQUOTA_ISS", db::Value(arredonda_valor(dm->qryempresa.fieldByName("ALIQUOTA_ISS").asFloat(), 2)));
    poe("PERCENTUAL_FUNDO_RURAL",
        db::Value(arredonda_valor(dm->qryempresa.fieldByName("PERCENTUAL_FUNDO_RURAL").asFloat(), 2)));
    poe("REGIME_TRIBUTARIO", dm->qryempresa.fieldByName("REGIME_TRIBUTARIO_NOTA_VENDA").value());
    poe("NSU_NOTA_FISCAL", texto(QString::number(obtem_proximo_nsu_nota_fiscal(dm->Firebird))));
    poe("TIPO_NOTA_FISCAL", texto(QStringLiteral("Produto")));
    // "1" is no. The flags are written out so that queries comparing with '1' or '2' find a value;
    // the count of pending returns, for one, compares such a flag with '1'.
    for (const char* coluna : {"NOTA_FISCAL_ENTRADA", "NOTA_FISCAL_PRODUTOR", "NOTA_COMPLEMENTO_ICMS", "NOTA_FISCAL_IMPRESSA",
                               "FRETE_PAGO_PELO_DESTINATARIO", "ENTREGUE_CLIENTE", "ENTREGUE_TRANSPORTADORA",
                               "COMUNICADO_ENVIO_NFE_POR_EMAIL", "RETORNO_PRODUTO_COM_DEFEITO"}) {
        poe(coluna, texto(QStringLiteral("1")));
    }
    poe("VALOR_DESCONTO", db::Value(0.0));
    poe("USUARIO_SENHA_PREVENCAO", db::Value(0));
    poe("FORMA_EMISSAO_NFE", texto(QStringLiteral("Normal")));
    poe("FINALIDADE_EMISSAO_NFE", texto(QStringLiteral("Normal")));
    // Three switches must agree before the box starts ticked: selling at the promotion price is
    // allowed, that price stands for the cash price, and suggesting it is on. The first two alone
    // only make the box visible.
    const bool promocao = colunaEmpresa("PERMITE_VENDER_PRECO_PROMOCAO") == QLatin1String("2") &&
                          colunaEmpresa("TIPO_TABELA_PRECO_PROMOCAO") ==
                              QStringLiteral("Utiliza o Preço de Promoção como Preço a Vista") &&
                          colunaEmpresa("SUGERIR_VENDER_PRECO_PROMOCAO") == QLatin1String("2");
    poe("UTILIZAR_PRECO_PROMOCAO", texto(promocao ? QStringLiteral("2") : QStringLiteral("1")));
    // The company's defaults that have a lookup come through it (checked and described).
    novo_registro_cabecalho();
}

}  // namespace zx

namespace zx {
namespace {

const QChar q = u'"';

// "NFE", "NFCE", "NFSE" or nothing (the paper invoice), by the status word.
QString prefixoStatus(const QString& status) {
    // "NFCE Pendente" gives "NFCE" and "Faturada" gives an empty text. None of the three words
    // begins another, so the order of the list does not matter. Messages build the status they ask
    // for from this word, and antesGravar decides by it which lines are allowed.
    for (const char* p : {"NFCE", "NFSE", "NFE"}) {
        if (status.startsWith(QLatin1String(p))) {
            return QString::fromLatin1(p);
        }
    }
    return {};
}

// The null test comes first, so a blank field is refused without reading a date from it.
bool dataValida(db::Field& f) {
    return !f.isNull() && f.asDateTime().date().isValid();
}


}  // namespace

// Runs before the window is cleared: the tabs tied to the old record close, and the series returns
// to the company's default for this document type, so the next number is not drawn from the series
// of the invoice just left.
void Tfrmmov_nota_fiscal_venda::antesLimpar() {
    mostraAba(Aba::Importacao, false);
    mostraAba(Aba::Scan, false);
    // tipo_ names the company column that holds the series. The temporary byte array lives until
    // the end of the statement, long enough for the lookup.
    serie_documento = colunaEmpresa(tipo_.coluna_serie.toLatin1().constData());
    selecionaAba(modelo_documento_fiscal == QLatin1String("NFSe") ? Aba::Servicos : Aba::Produtos);
}

void Tfrmmov_nota_fiscal_venda::bloqueia_registro_nota_fiscal_venda() {
    bloqueiaRegistro();
}

// Another window may have moved the shared data this one shows. It is called straight after
// abreTela, before the result is looked at, so that the state is put back whether or not the other
// window opened.
void Tfrmmov_nota_fiscal_venda::apos_acao_modal() {
    restaura_tela(dm->Firebird, *this);
}

// Opens the invoice named by serie_documento and numero_documento, not the one in the fields;
// callers set both first. False means that no such invoice is stored.
bool Tfrmmov_nota_fiscal_venda::reLe() {
    return registroNota_->abre(
        {db::Value(empresa_atual), db::Value(serie_documento.toInt()), db::Value(numero_documento)});
}

// Asks the authority about the invoice's XML. -1 means that nothing was asked, because the invoice
// has no identification or its file is not there; any other value is the authority's status code.
// After a real query the record is locked and the header left in edit, so the caller has to post
// or clear it. Errors of the component pass through to the caller.
int Tfrmmov_nota_fiscal_venda::consultaSituacaoXml() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    const QString ident = c.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").asString().trimmed();
    if (ident.isEmpty()) {
        return -1;
    }
    inicia_barra_progresso(0, QStringLiteral("Consultando a Nota Fiscal. Aguarde..."), true);
    // Closes the progress bar on every way out, the early returns and exceptions included.
    const FimBarraProgresso fim;
    fiscal::TZxNFe& nfe = fiscal::componentes_fiscais().ZxNFe1;
    // The folder depends on whether the files are kept by month, so the component's setting is
    // asked and not assumed.
    const QString caminho =
        caminho_xml_nota(diretorio_servidor, empresa_atual, ident, nfe.Configuracoes().Arquivos().SepararPorMes());
    if (!QFile::exists(caminho)) {
        return -1;
    }
    // The lock is taken before the header enters edit, so that nobody else changes the invoice
    // between the authority's answer and the caller's save.
    bloqueia_registro_nota_fiscal_venda();
    registroNota_->libera();
    libera_edicao_campos();
    c.edit();
    // The component is shared; a document left from an earlier operation would be queried together
    // with this one.
    nfe.NotasFiscais.Clear();
    nfe.NotasFiscais.CarregaArquivo(caminho.toStdString(), false);
    nfe.ConsultaSituacao();
    return nfe.WebServices().Consulta.cStat;
}

// Brings the stored status up to date with the authority before judging whether the invoice may be
// changed. An invoice that was authorised without this system recording it is thereby caught here,
// before the user edits it.
void Tfrmmov_nota_fiscal_venda::podeAlterar() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    try {
        const int resposta = consultaSituacaoXml();
        // 100 is authorised and 101 cancelled. Another answer leaves the status as it is, but the
        // header is still posted and saved below, because the query left it in edit.
        if (resposta == 100 || resposta == 101) {
            c.fieldByName("STATUS").setValue(
                status_nota(modelo_documento_fiscal, utiliza_nfe_,
                            resposta == 100 ? QStringLiteral("Autorizada") : QStringLiteral("Cancelada")));
        }
        if (resposta >= 0) {
            c.post();
            nota().grava_nota_fiscal_venda();
        }
    } catch (const Abort&) {
        // Let through first, so that a deliberate stop is not reported as a failed query by the
        // general handler below.
        throw;
    } catch (const std::exception&) {
        // A failed query does not stop the change by itself; the status already stored decides.
        mostra_mensagem(
            QStringLiteral("O arquivo XML já foi gerado, porém houve um erro na consulta do status. Verifique..."));
    }
    const QString status = c.fieldByName("STATUS").asString();
    if (!status_permite_alteracao(status)) {
        const QString p = prefixoStatus(status);
        // A paper invoice may be changed as "Pendente"; an electronic one as pending or generated,
        // for example "NFE Pendente" or "NFE Gerada". The text is made before limpa, while the
        // header still has its row.
        const QString fim = p.isEmpty() ? q + QStringLiteral("Pendente") + q
                                        : q + p + QStringLiteral(" Pendente") + q + QStringLiteral(" ou ") + q + p +
                                              QStringLiteral(" Gerada") + q;
        // Clearing and moving the focus come before the message, since a message with true as its
        // last argument ends the handler.
        registroNota_->limpa();
        campo(QStringLiteral("edtnumero"))->setFocus();
        mostra_mensagem(QStringLiteral("Nota Fiscal com Status ") + q + status + q +
                            QStringLiteral(". Somente é Possível Alterar Nota Fiscal com o Status ") + fim,
                        true);
    }
}

// Goes through the refusals from the authority's answer to the status, the user's confirmation,
// linked titles and cheques, and deletes only when all have passed. The early checks clear the
// window; from the linked titles on, a refusal leaves the invoice on screen.
void Tfrmmov_nota_fiscal_venda::btnexcluirClick() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    // The key is copied to the globals because reLe reads by them. Reading again makes the checks
    // judge the stored invoice and not an older copy on screen.
    if (registroNota_->numero() > 0 && estado_registro_nota() == 0) {
        serie_documento = c.fieldByName("SERIE").asString();
        numero_documento = registroNota_->numero();
    }
    if (estado_registro_nota() != 0 || !reLe()) {
        mostra_aviso_exclusao_invalida(QStringLiteral("Nota Fiscal de Venda"));
        btnlimparClick();
        return;
    }
    int resposta = -1;
    try {
        resposta = consultaSituacaoXml();
    } catch (const Abort&) {
        throw;
    } catch (const std::exception&) {
        // 0 is not the -1 of an invoice that was never sent, so the test below refuses the
        // deletion while the answer is unknown.
        resposta = 0;  // no answer: the authority may know it
    }
    // The deletion goes on in two cases: nothing was asked (-1), or the answer was 217. Code 100,
    // and the 0 of a failed query, both stop it.
    if (resposta >= 0 && resposta != 217) {
        registroNota_->limpa();
        mostra_mensagem(
            QStringLiteral("Um evento da nota já foi enviado ao SEFAZ. Não é mais permitido excluir a nota fiscal."), true);
    }
    const QString status = c.fieldByName("STATUS").asString();
    if (!status_permite_exclusao(status)) {
        const QString p = prefixoStatus(status);
        registroNota_->limpa();
        campo(QStringLiteral("edtnumero"))->setFocus();
        mostra_mensagem(QStringLiteral("Nota Fiscal com Status ") + q + status + q +
                            QStringLiteral(". Somente é Possível Excluir Nota Fiscal com o Status ") + q +
                            (p.isEmpty() ? QStringLiteral("Pendente") : p + QStringLiteral(" Pendente")) + q,
                        true);
    }
    if (!confirma_exclusao(QStringLiteral("Desejas Realmente Excluir a Nota Fiscal"),
                           c.fieldByName("NOME_CLIENTE").asString())) {
        btnlimparClick();
        return;
    }
    // An empty text means that no linked title stands in the way; otherwise it is the complete
    // message for the user.
    const QString vinculados = recusa_titulos_vinculados_nota(dm->Firebird, c, QStringLiteral("Excluir"));
    if (!vinculados.isEmpty()) {
        mostra_mensagem(vinculados);
        return;
    }
    // Hands over the invoice's key and learns which cheque window has to answer. confirmado is
    // lowered before that window opens, so a yes left by an earlier one cannot count for this
    // deletion.
    const TelaChequesNota gate = entrega_chave_cheques_nota(c);
    confirmado = false;
    const bool aberta = abreTela(gate.tela, this);
    apos_acao_modal();
    if (!aberta) {
        // The deletion waits for the cheques' answer; without that window it cannot go on.
        mostra_mensagem(QStringLiteral("A tela de Situação dos Cheques não está disponível nesta versão do sistema. "
                                       "Não é possível excluir a Nota Fiscal. Verifique..."),
                        true);
    }
    // The cheque window was closed without a yes: nothing has been changed, and the invoice stays
    // open.
    if (!confirmado) {
        return;
    }
    exclui_nota_aberta();
}

// Deletes the invoice on screen and reopens the sales order it came from, in one transaction. It
// asks nothing, so the caller must have made all the checks.
void Tfrmmov_nota_fiscal_venda::exclui_nota_aberta() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    // Read before the deletion starts, because the row it comes from will be gone afterwards.
    const bool entrada = c.fieldByName("NOTA_FISCAL_ENTRADA").asString() == QLatin1String("2");
    bloqueia_registro_nota_fiscal_venda();
    registroNota_->libera();
    // The sales order goes back to open in the deletion's own transaction: a refused deletion
    // leaves it as it was.
    db::Transaction& tx = dm->Firebird.defaultTransaction();
    // A transaction already open is joined; otherwise one starts here, so that the order's update
    // and the deletion share the same fate.
    tx.startIfNone();
    try {
        if (!entrada) {
            // The order number of the first line by SEQ stands for the invoice. A null or 0 means
            // that it was not imported from an order, and the update is skipped.
            db::Statement st(dm->Firebird,
                             "SELECT FIRST 1 NUMERO_PEDIDO_IMPORTADO FROM MOV_IT_NOTA_VENDA_PRODUTO "
                             "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO ORDER BY SEQ",
                             &tx);
            st.param("EMPRESA") = empresa_atual;
            st.param("SERIE") = c.fieldByName("SERIE").asInteger();
            st.param("NUMERO") = c.fieldByName("NUMERO").asInteger();
            st.execute();
            const int pedido = st.next() ? st.field(0).asInteger() : 0;
            st.close();
            if (pedido > 0) {
                // Describes the order's row for the digest check: the table, then the two key
                // columns, each as a name followed by its value.
                RegistroHash r;
                r[0] = QStringLiteral("S");
                r[1] = QStringLiteral("MOV_PEDIDO_VENDA");
                r[2] = QStringLiteral("2");
                r[3] = QStringLiteral("EMPRESA");
                r[4] = QString::number(empresa_atual);
                r[5] = QStringLiteral("NUMERO");
                r[6] = QString::number(pedido);
                registros_hash = {r};
                // The digest is checked before the update and made again after it. The order
                // matters: once the status has changed, the old digest no longer fits the row, and
                // a check made then would find a difference caused by this very update.
                verifica_hash_registros(dm->Firebird);
                db::Statement up(dm->Firebird,
                                 "UPDATE MOV_PEDIDO_VENDA SET STATUS = :STATUS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                                 &tx);
                // The order returns to the state from which it can be invoiced again: "Liberado"
                // where the company releases its orders, else "Pendente".
                up.param("STATUS") = colunaEmpresa("USA_PEDIDO_LIBERADO") == QLatin1String("2") ? QStringLiteral("Liberado")
                                                                                          : QStringLiteral("Pendente");
                up.param("EMPRESA") = empresa_atual;
                up.param("NUMERO") = pedido;
                up.execute();
                grava_hash_registros(dm->Firebird);
            }
        }
        // The header row is deleted inside the save, by the callback, so the invoice and its
        // cheques go together.
        nota().grava_excluindo_cheques(entrada, [&c] { c.deleteRecord(); });
    } catch (...) {
        // The save may have ended the transaction already, so it is rolled back only when still
        // active. The invoice is then read again, as its row may be gone from the dataset although
        // it is still stored.
        if (tx.active()) {
            tx.rollback();
        }
        reLe();
        throw;
    }
    // A refusal can also arrive without an exception, by the flag alone, and needs the same
    // reading back.
    if (nota().erro_gravacao) {
        // Refused: the rollback undid the order too; the invoice stays on screen.
        reLe();
        throw Abort();
    }
    btnlimparClick();
}

// Prints the invoice and then, for a sale, offers its titles. The two steps are independent:
// answering no to the invoice still leads to the window for the titles.
void Tfrmmov_nota_fiscal_venda::btnimprimirClick() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    serie_documento = c.fieldByName("SERIE").asString();
    // In state 1 the number on the record may be provisional, so the global number is kept; in the
    // other states the record's own number is used.
    if (estado_registro_nota() != 1) {
        numero_documento = registroNota_->numero();
    }
    if (!reLe()) {
        mostra_mensagem(QStringLiteral("Nota Fiscal de Venda não Informado ou Inexistente. Verifique..."));
        return;
    }
    const QString status = c.fieldByName("STATUS").asString();
    // Only these statuses print: the authorised electronic invoices, and "Faturada" for paper. The
    // message names the one the user needs, by the prefix of the current status.
    static const QStringList imprimiveis{"NFE Autorizada", "NFCE Autorizada", "NFSE Autorizada", "Faturada"};
    if (!imprimiveis.contains(status)) {
        const QString p = prefixoStatus(status);
        campo(QStringLiteral("edtnumero"))->setFocus();
        mostra_mensagem(QStringLiteral("Nota Fiscal com Status ") + q + status + q +
                            QStringLiteral(". Somente é Possível Imprimir Nota Fiscal com Status ") + q +
                            (p.isEmpty() ? QStringLiteral("Faturada") : p + QStringLiteral(" Autorizada")) + q +
                            QStringLiteral("."),
                        true);
    }
    const bool entrada = c.fieldByName("NOTA_FISCAL_ENTRADA").asString() == QLatin1String("2");
    const int cliente = c.fieldByName("CLIENTE").asInteger();
    if (mostra_confirmacao(QStringLiteral("Desejas Realmente Imprimir a Nota Fiscal ?"))) {
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = cliente;
        // Paper has its own printing. An authorised service invoice is printed by neither branch,
        // and the others go through the DANFE.
        if (status == QLatin1String("Faturada")) {
            imprime_nota_faturada();
        } else if (status != QLatin1String("NFSE Autorizada") && imprime_danfe()) {
            bloqueia_registro_nota_fiscal_venda();
            registroNota_->libera();
            libera_edicao_campos();
            c.edit();
            // Marked as printed only when imprime_danfe said yes, and saved at once; a print given
            // up leaves the flag as it was. The lock and edit sequence is the same as before the
            // authority's query.
            c.fieldByName("NOTA_FISCAL_IMPRESSA").setValue(QStringLiteral("2"));
            c.post();
            nota().grava_nota_fiscal_venda();
        }
    }
    // Titles to receive belong to a sale; an entry invoice has none, so it ends here. The next
    // window learns the document type and customer from the globals, which are set again because
    // the printing above may not have run.
    if (!entrada) {
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = cliente;
        const bool aberta = abreTela(QStringLiteral("frmmov_contas_receber_opcao_impressao"), this);
        apos_acao_modal();
        if (!aberta) {
            mostra_mensagem(QStringLiteral("A tela de Opção de Impressão dos títulos não está disponível nesta versão do "
                                           "sistema. Verifique..."));
        }
    }
}

// Works on the invoice on screen, without reading it again, since nothing is changed.
void Tfrmmov_nota_fiscal_venda::btnvisualizarClick() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    if (registroNota_->numero() == 0 || c.isEmpty()) {
        mostra_mensagem(QStringLiteral("Não existem Notas Fiscais a serem visualizadas. Verifique..."));
        return;
    }
    const QString status = c.fieldByName("STATUS").asString();
    // These two statuses are refused as whole words; others, "NFE Gerada" among them, may be
    // previewed.
    if (status == QLatin1String("NFE Pendente") || status == QLatin1String("NFE Cancelada")) {
        mostra_mensagem(QStringLiteral("Não é possível visualizar Notas Fiscais com status ") + q + status + q +
                        QStringLiteral("."));
        return;
    }
    if (mostra_confirmacao(QStringLiteral("Desejas Realmente Visualizar a Nota Fiscal ?"))) {
        visualiza_danfe();
    }
}

// The search window receives the typed number in texto_retorno and gives its choice back in
// codigo_retorno. The latter is set to 0 first, so closing it without a choice changes nothing
// here.
void Tfrmmov_nota_fiscal_venda::sbconsultaClick() {
    texto_retorno = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")))->text();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    const bool aberta = abreTela(QStringLiteral("frmcons_nota_fiscal_venda"), this);
    apos_acao_modal();
    if (!aberta) {
        mostra_mensagem(QStringLiteral("A Consulta das Notas Fiscais de Venda não está disponível nesta versão do sistema. "
                                       "Verifique..."));
        return;
    }
    if (codigo_retorno != 0) {
        numero_documento = codigo_retorno;
        // An edit in progress is dropped before the chosen invoice is read; the dataset could not
        // be reopened cleanly over pending changes.
        registroNota_->cabecalho().cancel();
        if (!reLe()) {
            btnlimparClick();
        } else {
            mostraGravado();
        }
    }
}

}  // namespace zx

namespace zx {
namespace {

// A failed check: focus on its field (on its tab), the message, and the save stops.
[[noreturn]] void recusa(Tfrmmov_nota_fiscal_venda& j, const char* campo, const QString& mensagem) {
    // The focus moves first, because the message already stops the handler. The throw after it
    // keeps the promise of [[noreturn]] in any case.
    j.focaCampo(QString::fromLatin1(campo));
    mostra_mensagem(mensagem, true);
    throw Abort();
}

// verifica_campo_nao_informado tells the user about the blank field by the title given, so only
// the focus and the stop remain to be done.
void exige(Tfrmmov_nota_fiscal_venda& j, db::ClientDataSet& c, const char* coluna, const char* campo,
           const QString& titulo) {
    if (verifica_campo_nao_informado(c.fieldByName(coluna).asString(), titulo)) {
        j.focaCampo(QString::fromLatin1(campo));
        throw Abort();
    }
}

}  // namespace

// Header checks in the order of the fields, stopping at the first failure. Besides refusing, it
// completes the record: default seller, cleaned CFOP, legal texts and carrier note. It runs when a
// grid is entered as well as at the save, so each step has to bear being repeated.
void Tfrmmov_nota_fiscal_venda::valida() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    // The steps below write to the header, which needs an edit or insert state.
    if (c.state() != db::ClientDataSet::State::Edit && c.state() != db::ClientDataSet::State::Insert) {
        c.edit();
    }
    const auto f = [&](const char* coluna) -> db::Field& { return c.fieldByName(coluna); };
    const auto t = [&](const char* coluna) { return f(coluna).asString(); };
    exige(*this, c, "CLIENTE", "edtcliente", QStringLiteral("Cliente"));
    if (!dataValida(f("EMISSAO"))) {
        recusa(*this, "edtemissao", QStringLiteral("Data da Emissão da Nota não Informado ou Inválido. Verifique..."));
    }
    // The exit date a return or an entry invoice needs is asked by the save itself: the header's
    // check that entering a grid runs first would tell it again on every entry of the lines and
    // send the focus back each time.
    const auto* gravar = findChild<QWidget*>(QStringLiteral("btngravar"));
    // The save is recognised by the focus being on its button; when the check comes from entering
    // a grid, the focus is elsewhere. A save started in another way would have to give the button
    // the focus first.
    const bool salvando = gravar && gravar->hasFocus();
    if (t("FINALIDADE_EMISSAO_NFE") == QStringLiteral("Devolução") && salvando && !dataValida(f("DATA_SAIDA"))) {
        recusa(*this, "edtdata_saida", QStringLiteral("Data de Saída da Nota não Informada ou Inválida. Verifique..."));
    }
    // The exit date is optional for an ordinary sale, but one that is filled in must be valid.
    // Issue on 31 January with exit on 1 February is refused.
    if (!f("DATA_SAIDA").isNull()) {
        if (!dataValida(f("DATA_SAIDA"))) {
            recusa(*this, "edtdata_saida", QStringLiteral("Data de saída da nota inválida. Verifique..."));
        }
        // Only the month is compared, as the layout asks.
        if (f("DATA_SAIDA").asDateTime().date().month() != f("EMISSAO").asDateTime().date().month()) {
            recusa(*this, "edtdata_saida",
                   QStringLiteral("A data de saída da nota deve ser no mesmo mês de emissão. Verifique..."));
        }
    }
    exige(*this, c, "NATUREZA_OPERACAO_01", "edtnatureza_operacao_01", QStringLiteral("Natureza de Operação"));
    // The nature must fit the customer's state (the check tells the user why it does not).
    if (!valida_natureza_operacao_estado_cliente(t("NATUREZA_OPERACAO_01"), c)) {
        focaCampo(QStringLiteral("edtnatureza_operacao_01"));
        throw Abort();
    }
    // A blank seller is taken from the company's default for invoices, provided that person is
    // free of a company or belongs to this one. When the default is not found both fields become
    // null, and exige then asks the user for a seller.
    if (t("VENDEDOR").trimmed().isEmpty()) {
        db::Statement st(dm->Firebird,
                         "SELECT CADASTRO, NOME FROM CAD_PESSOA WHERE CADASTRO = :C "
                         "AND (VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL OR VEN_EMPRESA = 0)");
        st.param("C") = dm->qryempresa.fieldByName("VENDEDOR_PADRAO_NFE").asInteger();
        st.param("EMPRESA") = empresa_atual;
        st.execute();
        const bool achou = st.next();
        f("VENDEDOR").setValue(achou ? st.field(0) : db::Value());
        f("NOME_VENDEDOR").setValue(achou ? st.field(1) : db::Value());
        st.close();
        exige(*this, c, "VENDEDOR", "edtvendedor", QStringLiteral("Vendedor"));
    }
    if (t("NATUREZA_OPERACAO_01").startsWith(u'3')) {
        // The tab is opened before its fields are checked, so that a refusal can put the focus on
        // one of them.
        mostraAba(Aba::Importacao, true);
        exige(*this, c, "NUMERO_DOCUMENTO_IMPORTACAO", "edtnumero_documento_importacao",
              QStringLiteral("Nº Documento (DI/DSI/DA) da Importação"));
        if (!dataValida(f("DATA_REGISTRO_IMPORTACAO"))) {
            recusa(*this, "edtdata_registro_importacao",
                   QStringLiteral("Data (DI/DSI/DA) da Importação não Informado ou Inválido. Verifique..."));
        }
        exige(*this, c, "LOCAL_DESEMBARACO_IMPORTACAO", "edtlocal_desembaraco_importacao",
              QStringLiteral("Local de Desembaraço da Importação"));
        exige(*this, c, "UF_DESEMBARACO_IMPORTACAO", "edtuf_desembaraco_importacao",
              QStringLiteral("UF de Desembaraço da Importação"));
        if (!dataValida(f("DATA_DESEMBARACO_IMPORTACAO"))) {
            recusa(*this, "edtdata_desembaraco_importacao",
                   QStringLiteral("Data do Desembaraço da Importação não Informado ou Inválido. Verifique..."));
        }
        // Written as a negated comparison so that zero, a negative and a value that is not a
        // number are all refused.
        if (!(f("TOTAL_IMPORTACAO_INVOICE").asFloat() > 0)) {
            recusa(*this, "edttotal_importacao_invoice",
                   QStringLiteral("Total da Invoice da Importação não Informado ou Inválido. Verifique..."));
        }
        if (!(f("TOTAL_IMPORTACAO_REAL").asFloat() > 0)) {
            recusa(*this, "edttotal_importacao_real",
                   QStringLiteral("Total da Importação (em Reais) não Informado ou Inválido. Verifique..."));
        }
    }
    {
        // The second CFOP is kept as digits only: "5.102" becomes "5102". Without a single digit
        // the column becomes null, not an empty text.
        QString digitos;
        for (const QChar ch : t("NATUREZA_OPERACAO_02")) {
            if (ch.isDigit()) {
                digitos += ch;
            }
        }
        f("NATUREZA_OPERACAO_02").setValue(digitos.isEmpty() ? db::Value() : db::Value(digitos));
    }
    // The column is looked up and may be absent; a blank model is stored as null.
    if (db::Field* m = c.findField("MODELO_NOTA_REFERENCIADA"); m && m->asString().trimmed().isEmpty()) {
        m->setValue(db::Value());
    }
    // The contingency needs its entry date and a reason; the tab is opened first so that the focus
    // can reach them.
    if (t("FORMA_EMISSAO_NFE") == QStringLiteral("Contingência SCAN")) {
        mostraAba(Aba::Scan, true);
        if (!dataValida(f("DATA_ENTRADA_NFE_SCAN"))) {
            recusa(*this, "edtdata_entrada_nfe_scan",
                   QStringLiteral("Data de Entrada em Contingência SCAN da Nota não Informado ou Inválido. Verifique..."));
        }
        exige(*this, c, "JUSTIFICATIVA_NFE_SCAN", "edtjustificativa_nfe_scan", QStringLiteral("Justificativa Contingência SCAN"));
    }
    // An entry invoice needs the date as a return does, and again only at the save itself, for the
    // same reason.
    if (t("NOTA_FISCAL_ENTRADA") == QLatin1String("2") && salvando && !dataValida(f("DATA_SAIDA"))) {
        recusa(*this, "edtdata_saida", QStringLiteral("Data da Saída da nota não informada ou inválida. Verifique..."));
    }
    monta_observacao_legislacao();
    // Re-dispatch carrier: its line goes into the extra observations once.
    if (f("TRANSP_REDESPACHO").asInteger() < 1) {
        // Zero or a negative code means no second carrier, and null keeps it from pointing at a
        // person who does not exist.
        f("TRANSP_REDESPACHO").setValue(db::Value());
    } else {
        db::Statement st(dm->Firebird, "SELECT FONE_01 FROM CAD_PESSOA WHERE CADASTRO = :C");
        st.param("C") = f("TRANSP_REDESPACHO").asInteger();
        st.execute();
        const QString fone = st.next() ? st.field(0).asString() : QString();
        st.close();
        const QString linha = t("CNPJ_CPF_TRANSP_REDESPACHO") + QStringLiteral(" - ") + t("NOME_TRANSP_REDESPACHO") +
                              QStringLiteral(" ") + fone + QStringLiteral(" - ") + t("ENDERECO_TRANSP_REDESPACHO") +
                              QStringLiteral(", ") + t("NUMERO_ENDERECO_TRANSP_REDESP") + QStringLiteral("  ") +
                              t("BAIRRO_TRANSP_REDESPACHO") + QStringLiteral("  ") + t("CEP_TRANSP_REDESPACHO") +
                              QStringLiteral("  ") + t("NOME_CIDADE_TRANSP_REDESPACHO") + QStringLiteral("-") +
                              t("ESTADO_TRANSP_REDESPACHO");
        const QString extra = t("OBSERVACAO_EXTRA");
        if (extra.trimmed().isEmpty()) {
            f("OBSERVACAO_EXTRA").setValue(QStringLiteral("Redespacho: ") + linha);
        } else if (!extra.contains(QLatin1String("; Redespacho: "))) {
            f("OBSERVACAO_EXTRA").setValue(extra + QStringLiteral("\r; Redespacho: ") + linha);
        }
    }
    valida_cabecalho_complementar();
}

// Made anew from the header at each check, so text typed over the legislation note does not last.
void Tfrmmov_nota_fiscal_venda::monta_observacao_legislacao() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    // The save puts the texts the other way round from the billing.
    const TextosLegaisNota t = textos_legais_nota(c);
    // The three parts are joined with nothing between them, so each has to bring its own
    // separator. With all three empty the column becomes null.
    const QString texto = t.substituicao_tributaria + t.simples_nacional + t.legislacao;
    c.fieldByName("OBSERVACAO_LEGISLACAO").setValue(texto.isEmpty() ? db::Value() : db::Value(texto));
}

// Holds back a sale to a customer who still has authorised returns not received. System
// administrators pass at once, and so does an invoice whose product lines all belong to
// marketplace subgroups, or one without product lines.
void Tfrmmov_nota_fiscal_venda::verifica_devolucoes_pendentes() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    if (dm->qryusuario_sistema.fieldByName("ADMINISTRADOR_SISTEMA").asString() == QLatin1String("2")) {
        return;
    }
    // Only when some line's subgroup does not integrate with the marketplace.
    db::ClientDataSet linhas;
    // Walks a clone, so the row the user stands on in the grid does not move and no line event
    // fires from the walk.
    linhas.cloneCursor(nota().cdsit_nota_venda_produto);
    bool conta = false;
    for (linhas.first(); !linhas.eof() && !conta; linhas.next()) {
        db::Statement st(dm->Firebird,
                         "SELECT S.INTEGRA_PRODUTOS_MARKETPLACE FROM CAD_PRODUTO P JOIN CAD_SUBGRUPO_PRODUTO S "
                         "ON S.EMPRESA = P.EMPRESA AND S.CADASTRO = P.SUBGRUPO_PRODUTO "
                         "WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :C");
        st.param("EMPRESA") = empresa_atual;
        st.param("C") = linhas.fieldByName("PRODUTO").asInteger();
        st.execute();
        // A product or subgroup that is not found counts as outside the marketplace, so in doubt
        // the check is made. The loop ends at the first such line.
        conta = !(st.next() && st.field(0).asString() == QLatin1String("2"));
        st.close();
    }
    if (!conta) {
        return;
    }
    // Pending means an authorised invoice with the return purpose and the received flag at '1'.
    // Returns of this customer count, not only those of the sale being made.
    db::Statement st(dm->Firebird,
                     "SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE "
                     "AND DEVOLUCAO_RECEBIDA = '1' AND FINALIDADE_EMISSAO_NFE = 'Devolução' AND STATUS = 'NFE Autorizada'");
    st.param("EMPRESA") = empresa_atual;
    st.param("CLIENTE") = c.fieldByName("CLIENTE").asInteger();
    st.execute();
    const int pendentes = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    if (pendentes > 0) {
        mostra_mensagem(QStringLiteral("O Cliente possui devoluções pendentes. Verifique..."));
        // The prevention password lets the sale go on in spite of the returns; without it the save
        // stops before a line is touched.
        if (!confirma_senha_prevencao()) {
            throw Abort();
        }
    }
}

// Spreads the header's discount, freight, insurance, expenses and producer value over the lines in
// proportion to their totals, overwriting what an earlier save put there. Saving twice with the
// same values gives the same shares.
void Tfrmmov_nota_fiscal_venda::rateia_valores_itens() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    const auto v = [&](const char* coluna) { return c.fieldByName(coluna).asFloat(); };
    // Products and services form one base, so a line's share depends on both grids.
    const double total = v("TOTAL_PRODUTO") + v("TOTAL_SERVICO");
    const auto parte = [&](double linha, double valor) {
        // With nothing to divide by, a line's share is 0; the test is written so that a total that
        // is not a number ends there too.
        if (!(std::abs(total) > 0)) {
            return 0.0;
        }
        // Rounded to 3 decimals: a discount of 10.00 over three product lines of 30.00 gives 10 *
        // 30 / 90 = 3.333 for each, 9.999 together.
        return arredonda_valor(linha * valor / total, 3);
    };
    struct Rateio {
        const char* cabecalho;
        const char* linha;
    };
    static const Rateio rateios[] = {{"VALOR_DESCONTO", "VALOR_DESCONTO_RATEADO"},
                                     {"VALOR_FRETE", "VALOR_FRETE_RATEADO"},
                                     {"VALOR_SEGURO", "VALOR_SEGURO_RATEADO"},
                                     {"VALOR_DESPESA", "VALOR_DESPESA_RATEADO"},
                                     {"VALOR_PRODUTOR", "VALOR_PRODUTOR_RATEADO"}};
    NotaFiscalVenda& n = nota();
    // Raised while the lines are edited from here and not by the user. The guard below lowers it
    // on every way out, so an exception in a post cannot leave it standing.
    n.gravar_focado = true;
    struct Fim {
        NotaFiscalVenda& n;
        ~Fim() { n.gravar_focado = false; }
    } fim{n};
    db::ClientDataSet& produtos = n.cdsit_nota_venda_produto;
    double soma = 0;
    for (produtos.first(); !produtos.eof(); produtos.next()) {
        produtos.edit();
        const double linha = produtos.fieldByName("TOTAL").asFloat();
        for (const Rateio& r : rateios) {
            const double p = parte(linha, v(r.cabecalho));
            produtos.fieldByName(r.linha).setValue(p);
            // Compares the pointers, not the texts. That is enough because both come from the same
            // static table, and it holds for the discount, its first entry, whose shares alone are
            // summed.
            if (r.linha == rateios[0].linha) {
                soma += p;
            }
        }
        produtos.post();
    }
    // The discount's remainder goes to the first line.
    const double desconto = arredonda_valor(v("VALOR_DESCONTO"), 3);
    // Both sides are compared as text with 3 decimals, because sums of rounded doubles can differ
    // in their last binary digits although they show the same amount.
    if (!produtos.isEmpty() && ui::formataNumero(desconto, 3) != ui::formataNumero(arredonda_valor(soma, 3), 3)) {
        produtos.first();
        produtos.edit();
        produtos.fieldByName("VALOR_DESCONTO_RATEADO")
            .setValue(arredonda_valor(produtos.fieldByName("VALOR_DESCONTO_RATEADO").asFloat() + desconto - soma, 3));
        produtos.post();
    }
    // A service line takes a share of the discount only; the table's other values are spread over
    // the products.
    db::ClientDataSet& servicos = n.cdsit_nota_venda_servico;
    for (servicos.first(); !servicos.eof(); servicos.next()) {
        servicos.edit();
        servicos.fieldByName("VALOR_DESCONTO_RATEADO").setValue(parte(servicos.fieldByName("TOTAL").asFloat(), v("VALOR_DESCONTO")));
        servicos.post();
    }
}

// Refuses a change of customer on a stored invoice once part of its titles is settled, because
// those payments stand in the name of the previous customer.
void Tfrmmov_nota_fiscal_venda::verifica_troca_cliente_nota() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    // An invoice not yet stored has no titles, so there is nothing to compare.
    if (estado_registro_nota() != 0) {
        return;
    }
    db::Statement st(dm->Firebird,
                     "SELECT CLIENTE, NOME_CLIENTE FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE "
                     "AND NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = c.fieldByName("SERIE").asInteger();
    st.param("NUMERO") = c.fieldByName("NUMERO").asInteger();
    st.execute();
    // The stored customer is read from the database and compared with the one on screen; the same
    // customer, or no stored row, ends the check.
    if (!st.next() || st.field(0).asInteger() == c.fieldByName("CLIENTE").asInteger()) {
        return;
    }
    // Copied before the statement is closed; the message needs the previous name, which the screen
    // no longer shows.
    const int antigo = st.field(0).asInteger();
    const QString nome = st.field(1).asString();
    st.close();
    const bool entrada = c.fieldByName("NOTA_FISCAL_ENTRADA").asString() == QLatin1String("2");
    // An entry invoice has titles to pay under document 'NE', a sale titles to receive under 'NF'.
    // One payment row for the previous person is enough to refuse. Both texts use the same
    // parameter names, so the lines below serve either.
    db::Statement pagos(dm->Firebird,
                        entrada ? "SELECT FIRST 1 NUMERO FROM MOV_IT_CONTAS_PAGAR WHERE EMPRESA = :EMPRESA AND DOCUMENTO = 'NE' "
                                  "AND FORNECEDOR = :PESSOA AND NUMERO = :NUMERO AND SERIE = :SERIE"
                                : "SELECT FIRST 1 NUMERO FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CAIXA = 'NF' "
                                  "AND DOCUMENTO = 'NF' AND CLIENTE = :PESSOA AND NUMERO = :NUMERO AND SERIE = :SERIE");
    pagos.param("EMPRESA") = empresa_atual;
    pagos.param("PESSOA") = antigo;
    pagos.param("NUMERO") = c.fieldByName("NUMERO").asInteger();
    pagos.param("SERIE") = c.fieldByName("SERIE").asString();
    pagos.execute();
    const bool pago = pagos.next() && pagos.field(0).asInteger() > 0;
    pagos.close();
    if (pago) {
        // The settled customer stays on the invoice: the message stops the save.
        focaCampo(QStringLiteral("edtcliente"));
        mostra_mensagem(entrada ? QStringLiteral("A Nota Fiscal do Fornecedor ") + nome +
                                      QStringLiteral("\rpossuí Títulos que já foram Pagos Parcialmente ou Integralmente. "
                                                     "Impossível Alterar o Fornecedor da Nota Fiscal")
                                : QStringLiteral("A Nota Fiscal do Cliente ") + nome +
                                      QStringLiteral("\rpossuí Títulos que já foram Pagos Parcialmente ou Integralmente. "
                                                     "Impossível Alterar o Cliente da Nota Fiscal"),
                        true);
    }
}

// Last checks before the apply. The refusals on statuses and compulsory fields come before the
// lines are rewritten, so an incomplete header leaves the shares as they were.
void Tfrmmov_nota_fiscal_venda::antesGravar() {
    db::ClientDataSet& c = registroNota_->cabecalho();
    verifica_devolucoes_pendentes();
    // The kind of lines allowed follows the prefix of the status. A paper invoice has none and may
    // hold products and services together.
    const QString p = prefixoStatus(c.fieldByName("STATUS").asString());
    const bool servicos = !nota().cdsit_nota_venda_servico.isEmpty();
    const bool produtos = !nota().cdsit_nota_venda_produto.isEmpty();
    if (p == QLatin1String("NFE") && servicos) {
        // The tab with the offending lines is brought forward first, as the message ends the save.
        selecionaAba(Aba::Servicos);
        mostra_mensagem(QStringLiteral("A Nota Fiscal Eletrônica possúi Serviços Lançados. Somente é Possível Lançar "
                                       "Produtos. Verifique..."),
                        true);
    }
    if (p == QLatin1String("NFCE") && servicos) {
        selecionaAba(Aba::Servicos);
        mostra_mensagem(QStringLiteral("A Nota Fiscal de Consumidor possúi Serviços Lançados. Somente é Possível Lançar "
                                       "Produtos. Verifique..."),
                        true);
    }
    if (p == QLatin1String("NFSE") && produtos) {
        selecionaAba(Aba::Produtos);
        mostra_mensagem(QStringLiteral("A Nota Fiscal de Serviço possúi Produtos Lançados. Somente é Possível Lançar "
                                       "Serviços. Verifique..."),
                        true);
    }
    // A blank model counts as the ordinary invoice. Freight mode and payment indicator are asked
    // of it only; the other fields below are compulsory for every model.
    const bool nfe = modelo_documento_fiscal.isEmpty() || modelo_documento_fiscal == QLatin1String("NFe");
    if (nfe) {
        exige(*this, c, "MODALIDADE_FRETE", "edtmodalidade_frete", QStringLiteral("Modalidade do Frete"));
    }
    exige(*this, c, "INSTRUCAO_COBRANCA", "edtinstrucao_cobranca", QStringLiteral("Instrução de Cobrança"));
    if (nfe) {
        exige(*this, c, "INDICADOR_FORMA_PAGAMENTO", "edtindicador_forma_pagamento",
              QStringLiteral("Indicador da Forma de Pagamento"));
    }
    exige(*this, c, "CENTRO_CUSTO", "edtcentro_custo", QStringLiteral("Centro de Custo"));
    exige(*this, c, "PLANO_CONTAS", "edtplano_contas", QStringLiteral("Plano de Contas"));
    // Has to run after the totals are final and before the apply, which stores the lines together
    // with the header.
    rateia_valores_itens();
    verifica_troca_cliente_nota();
    // Compared last, when lines and customer have been accepted: a return may not send back more
    // than was sold.
    if (c.fieldByName("FINALIDADE_EMISSAO_NFE").asString() == QStringLiteral("Devolução")) {
        verifica_quantidade_devolvida(nota(), {}, false);
    }
}

void Tfrmmov_nota_fiscal_venda::aposGravar() {
    // Only after an apply that went through: a refused one never reaches here. The number is
    // the definitive one the apply gave, before the due dates and the XML are asked for.
    mostra_mensagem(QStringLiteral("Nota Fiscal Nº %1 Gravada com Sucesso.").arg(registro().numero()), false,
                    kSegundosAviso);
    // The steps that follow a save come after the message, so the user already knows the number
    // when they ask something.
    gravacao_concluida();
    // The copy is now an invoice of its own; left raised, the flag would treat the next record as
    // a duplicate too.
    duplicando_registro = false;
}

// One place for clicks on the links, field exits, function keys and the path of the Enter key.
// Returning true consumes the event; what is not handled goes on to the window base.
bool Tfrmmov_nota_fiscal_venda::eventFilter(QObject* alvo, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(alvo);
    // The filter is installed for the whole application, so events of other windows arrive here
    // too. Both tests keep it to widgets inside this window.
    if (w && w->window() == this && isAncestorOf(w)) {
        const QString nome = w->objectName();
        if (evento->type() == QEvent::MouseButtonRelease &&
            (nome == QLatin1String("lblimportar") || nome == QLatin1String("lblduplicar"))) {
            executa([this, nome] { nome == QLatin1String("lblimportar") ? lblimportarClick() : lblduplicarClick(); });
            return true;
        }
        // The number field is left out, since its exit opens a record and is not a header check.
        // The visibility test keeps the handler from running for fields that lose the focus while
        // the window closes.
        if (evento->type() == QEvent::FocusOut && nome.startsWith(QLatin1String("edt")) &&
            nome != QLatin1String("edtnumero") && isVisible()) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            // Switching to another program or opening a menu also takes the focus away, but the
            // user has not left the field; treating that as an exit would run its lookups and
            // messages in the middle of typing.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
                // A typed customer goes through the field's own text handler (header references).
                executa([this, nome] { saida_campo_cabecalho(nome); });
            }
        }
        if (evento->type() == QEvent::FocusOut && nome == QLatin1String("cbfinalidade_emissao_nfe")) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            // Its own list opening is no exit.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
                executa([this] { cbfinalidade_emissao_nfeExit(); });
            }
        }
        // A memo needs Enter for its own line breaks, so the first one is left to it and only the
        // second in a row moves on. It is settled before the general keys below.
        switch (enterMemo(w, evento)) {
            case EnterMemo::Segundo:  // the second Enter in a row in a memo goes to the financial tab
                focaCampo(QStringLiteral("edtinstrucao_cobranca"));
                return true;
            case EnterMemo::Quebra: return false;
            case EnterMemo::Fora: break;
        }
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            const int tecla = k->key();
            // Only the bare keys count; a combination such as Alt+F4 goes on and closes the window
            // as usual.
            if ((tecla == Qt::Key_F3 || tecla == Qt::Key_F4) && k->modifiers() == Qt::NoModifier) {
                if (nome == QLatin1String("edtnumero") && tecla == Qt::Key_F4) {
                    executa([this] { sbconsultaClick(); });
                    return true;
                }
                if (nome.startsWith(QLatin1String("edt"))) {
                    // Starts as false, so a handler that stops halfway leaves the key untreated
                    // and it goes on to the base.
                    bool tratada = false;
                    executa([&] { tratada = tecla_campo_cabecalho(nome, tecla); });
                    if (tratada) {
                        return true;
                    }
                }
            }
            // Exceptions to the usual order of the Enter key, mostly where the next field lies on
            // another tab; focaCampo brings that tab forward.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
                const auto vai = [this](const QString& destino) {
                    focaCampo(destino);
                    return true;
                };
                // The contingency tab is visible only for that form of emission; otherwise Enter
                // follows the base's order.
                if (nome == QLatin1String("edtie_local_entrega_cliente") && abaVisivel(Aba::Scan)) {
                    return vai(QStringLiteral("edtdata_entrada_nfe_scan"));
                }
                if (nome == QLatin1String("edttotal_importacao_real")) {
                    selecionaAba(Aba::Produtos);
                    tabela(GradeProdutos)->setFocus();
                    return true;
                }
                if (nome == QLatin1String("edtredespacho")) {
                    return vai(QStringLiteral("edtmodelo_nota_referenciada"));
                }
                if (nome == QLatin1String("edtplano_contas")) {
                    // The agreement field is hidden by showEvent when the company does not use it,
                    // and the focus must not be sent to a hidden field.
                    return vai(campo(QStringLiteral("edtconvenio"))->isVisibleTo(this) ? QStringLiteral("edtconvenio")
                                                                                        : QStringLiteral("edtpeso_bruto"));
                }
                if (nome == QLatin1String("edtconvenio")) {
                    return vai(QStringLiteral("edtpeso_bruto"));
                }
                if (nome == QLatin1String("edtvalor_despesa")) {
                    // From the last amount of the header the focus goes to the save button or,
                    // when that is disabled, to the change button. With both disabled the key
                    // takes the base's path.
                    for (const char* b : {"btngravar", "btnalterar"}) {
                        if (campo(QString::fromLatin1(b))->isEnabled()) {
                            campo(QString::fromLatin1(b))->setFocus();
                            return true;
                        }
                    }
                }
            }
        }
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

// Registers one window class under three screen names, which differ in the document model they
// set.
void registra_tela_nota_fiscal_venda() {
    const auto fabrica = [](const QString& modelo) {
        return [modelo](QWidget* pai) -> std::unique_ptr<QDialog> {
            if (!modelo.isEmpty()) {
                // Set before the window is built, because its constructor reads the global for the
                // title and type. The plain screen passes an empty model and leaves the global
                // alone, so a caller can choose one beforehand.
                modelo_documento_fiscal = modelo;
            }
            return std::make_unique<Tfrmmov_nota_fiscal_venda>(pai);
        };
    };
    registerScreen(QStringLiteral("frmmov_nota_fiscal_venda"), QStringLiteral("Emissão da Nota Fiscal de Venda"),
                   fabrica({}));
    registerScreen(QStringLiteral("frmmov_nota_fiscal_consumidor"),
                   QStringLiteral("Emissão da Nota Fiscal de Consumidor Final"), fabrica(QStringLiteral("NFCe")));
    registerScreen(QStringLiteral("frmmov_nota_fiscal_servico"), QStringLiteral("Emissão da Nota Fiscal de Serviço"),
                   fabrica(QStringLiteral("NFSe")));
}

}  // namespace zx
