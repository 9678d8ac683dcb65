/*
 * Reads the NF-e files of a folder and its sub-folders into an in-memory dataset, which a grid
 * shows and a report prints. A load goes through carrega_arquivos_xml, which empties the dataset,
 * prepares the purchase query and the company's CNPJ, and calls le_pasta. That reads one file at a
 * time into the shared fiscal component, tests the note with arquivo_atende_filtros and hands
 * those kept to acrescenta_nota, which needs the prepared query. Filters are read from the
 * controls during the load, so a changed filter takes effect at the next one.
 */
#include "admin/suporte/umov_analisar_arquivos_xml.h"

#include "admin/suporte/campo_pessoa_filtro.h"
#include "admin/suporte/controles_suporte.h"
#include "admin/suporte/textos_nfe.h"
#include "admin/suporte/usuporte.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/cnpj_cpf.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/xml/datahora.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/message_driver.h"
#include "platform/ui/modelo_grade.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace zx::admin::suporte {

namespace analisar_arquivos_xml {

using Tipo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmmov_analisar_arquivos_xml");
const QString kTitulo = QStringLiteral("Ler e Analisar Arquivos XML");

// One column of the in-memory dataset. tamanho is the text length; the dates and amounts carry 0.
struct Campo {
    const char* nome;
    Tipo tipo;
    int tamanho;
};

// The dataset's whole layout. Its names are repeated as text in the grid, the report and
// acrescenta_nota, so a renamed column must be changed there too. acrescenta_nota also builds
// names from a prefix and an ending, so a party column it fills must exist under both EMITENTE_
// and DESTINATARIO_.
const Campo kCampos[] = {
    {"SERIE", Tipo::String, 3},
    {"NUMERO", Tipo::String, 9},
    {"CHAVE_ACESSO", Tipo::String, 44},
    {"MODELO", Tipo::String, 2},
    {"EMITENTE_CNPJ_CPF", Tipo::String, 18},
    {"DESTINATARIO_CNPJ_CPF", Tipo::String, 18},
    {"EMITENTE_NOME", Tipo::String, 60},
    {"DESTINATARIO_NOME", Tipo::String, 60},
    {"EMITENTE_FANTASIA", Tipo::String, 60},
    {"DESTINATARIO_FANTASIA", Tipo::String, 60},
    {"EMITENTE_ENDERECO", Tipo::String, 60},
    {"DESTINATARIO_ENDERECO", Tipo::String, 60},
    {"EMITENTE_ENDERECO_NUMERO", Tipo::String, 60},
    {"DESTINATARIO_ENDERECO_NUMERO", Tipo::String, 60},
    {"EMITENTE_BAIRRO", Tipo::String, 60},
    {"DESTINATARIO_BAIRRO", Tipo::String, 60},
    {"EMITENTE_CEP", Tipo::String, 10},
    {"DESTINATARIO_CEP", Tipo::String, 10},
    {"EMITENTE_CIDADE_CODIGO", Tipo::String, 7},
    {"DESTINATARIO_CIDADE_CODIGO", Tipo::String, 7},
    {"EMITENTE_CIDADE_NOME", Tipo::String, 60},
    {"DESTINATARIO_CIDADE_NOME", Tipo::String, 60},
    {"EMITENTE_UF", Tipo::String, 2},
    {"DESTINATARIO_UF", Tipo::String, 2},
    {"EMITENTE_FONE", Tipo::String, 14},
    {"DESTINATARIO_FONE", Tipo::String, 14},
    {"FINALIDADE_EMISSAO", Tipo::String, 60},
    {"FORMA_EMISSAO", Tipo::String, 60},
    {"AMBIENTE", Tipo::String, 20},
    {"TIPO_NOTA_FISCAL", Tipo::String, 20},
    {"DATA_EMISSAO", Tipo::Date, 0},
    {"DATA_SAIDA", Tipo::Date, 0},
    {"CFOP_PRIMEIRO_ITEM", Tipo::String, 10},
    {"NATUREZA_OPERACAO", Tipo::String, 100},
    {"NOME_ARQUIVO", Tipo::String, 1000},
    {"NUMERO_COMPRA_SISTEMA", Tipo::String, 20},
    {"VALOR_PRODUTOS", Tipo::Float, 0},
    {"VALOR_DESCONTO", Tipo::Float, 0},
    {"VALOR_IPI", Tipo::Float, 0},
    {"VALOR_ST", Tipo::Float, 0},
    {"VALOR_FRETE", Tipo::Float, 0},
    {"VALOR_SEGURO", Tipo::Float, 0},
    {"VALOR_OUTRAS_DESPESAS", Tipo::Float, 0},
    {"VALOR_TOTAL", Tipo::Float, 0},
};

QString texto(const std::string& s) {
    return QString::fromStdString(s);
}

// Anything other than the test environment reads as production. The two texts must stay equal to
// the items of the environment list, because marcado compares them letter by letter.
QString ambiente(fiscal::TdfeTipoAmbiente a) {
    return a == fiscal::taHomologacao ? QStringLiteral("Homologação") : QStringLiteral("Produção");
}

// The texts must equal the items of the type list for the same reason as in ambiente.
QString tipo(fiscal::TdfeTipoOperacaoNF t) {
    return t == fiscal::toSaida ? QStringLiteral("Saída") : QStringLiteral("Entrada");
}

// A zero date means the note carries none and gives a null value, so the column stays blank.
// Otherwise the time of day is dropped: 5 March at 14:30 becomes 5 March.
db::Value data(fiscal::TDateTime d) {
    if (d.valor == 0) {
        return {};
    }
    const fiscal::PartesDataHora p = fiscal::DecodificaDataHora(d);
    return db::Value(QDate(p.ano, p.mes, p.dia));
}

// Rounds to two places, halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
double centavos(fiscal::Currency v) {
    return std::round(v.ParaDouble() * 100) / 100;
}

// A text not among the list's items passes; one whose item is unticked fails.
bool marcado(const QListWidget* lista, const QString& texto) {
    for (int i = 0; i < lista->count(); ++i) {
        // The match is on the exact text. An item whose label differed from what the note's text
        // function returns would not be found, and unticking it would then filter nothing.
        if (lista->item(i)->text() == texto) {
            return lista->item(i)->checkState() == Qt::Checked;
        }
    }
    return true;
}

// The boxes begin ticked, so a list nobody touches lets everything through.
QListWidget* lista_marcada(QWidget* pai, const char* nome, const QStringList& itens) {
    auto* l = new QListWidget(pai);
    l->setObjectName(QString::fromLatin1(nome));
    for (const QString& t : itens) {
        // Passing the list as parent both inserts the item and makes the list its owner.
        auto* item = new QListWidgetItem(t, l);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    l->setMaximumHeight(90);
    return l;
}



}  // namespace analisar_arquivos_xml

namespace ax = analisar_arquivos_xml;

// One party filter: its box, code, button, name and the chosen person's CNPJ/CPF.
struct Tfrmmov_analisar_arquivos_xml::Pessoa {
    QCheckBox* caixa = nullptr;
    QLineEdit* codigo = nullptr;
    QToolButton* botao = nullptr;
    QLineEdit* nome = nullptr;
    QLineEdit* cnpj_cpf = nullptr;  // hidden
    std::unique_ptr<CampoPessoaFiltro> campo;

    // Hiding does not clear: the code and the CNPJ/CPF stay in their fields, and ticking the box
    // again brings the same person back. The CNPJ/CPF field is left out because it stays hidden
    // either way.
    void mostra(bool sim) {
        codigo->setVisible(sim);
        botao->setVisible(sim);
        nome->setVisible(sim);
    }
    // Filled with the person found, emptied when none.
    void aplica(int c, const PessoaFiltro& p) {
        codigo->setText(p.existe ? QString::number(c) : QString());
        nome->setText(p.existe ? p.nome : QString());
        cnpj_cpf->setText(p.existe ? p.cnpj_cpf : QString());
    }
    // A ticked box with no person chosen filters nothing. As aplica empties the code together with
    // the CNPJ/CPF when no one is found, a failed search also turns the filter off.
    bool ativo() const { return caixa->isChecked() && !codigo->text().trimmed().isEmpty(); }
};

// The two Pessoa objects are made before the body runs because the controls built below are stored
// in them, and callbacks keep references to them.
Tfrmmov_analisar_arquivos_xml::Tfrmmov_analisar_arquivos_xml(QWidget* parent)
    : ui::Janela(parent), emitente_(std::make_unique<Pessoa>()), destinatario_(std::make_unique<Pessoa>()) {
    setObjectName(ax::kTela);
    setWindowTitle(ax::kTitulo);
    titulo_tela_atual = windowTitle();

    // The columns must be defined before createDataSet, and the dataset must exist before the grid
    // model is built on it further down.
    for (const ax::Campo& c : ax::kCampos) {
        db::FieldDef f;
        f.name = c.nome;
        f.type = c.tipo;
        f.size = c.tamanho;
        cdsnota_fiscal_xml.addFieldDef(f);
    }
    cdsnota_fiscal_xml.createDataSet();
    db::FieldDef codigo;
    codigo.name = "CODIGO";
    codigo.type = ax::Tipo::Integer;
    parametros_.addFieldDef(codigo);
    parametros_.createDataSet();

    auto* passo1 = new QGroupBox(
        QStringLiteral(" Passo 1: defina os filtros desejados ou deixe em branco para carregar todos os arquivo XML "), this);
    auto* l1 = new QGridLayout(passo1);
    // Adding the list to the group's layout moves it from passo1 to the group, which owns it from
    // then on.
    const auto grupo = [&](const QString& titulo, QListWidget* lista, int coluna) {
        auto* g = new QGroupBox(titulo, passo1);
        auto* l = new QVBoxLayout(g);
        l->addWidget(lista);
        l1->addWidget(g, 0, coluna);
    };
    clbfiltro_finalidade_ = ax::lista_marcada(passo1, "clbfiltro_finalidade",
                                          {QStringLiteral("Normal"), QStringLiteral("Complementar"),
                                           QStringLiteral("Ajuste"), QStringLiteral("Devolução")});
    clbfiltro_ambiente_ = ax::lista_marcada(passo1, "clbfiltro_ambiente",
                                        {QStringLiteral("Produção"), QStringLiteral("Homologação")});
    clbfiltro_tipo_ = ax::lista_marcada(passo1, "clbfiltro_tipo", {QStringLiteral("Entrada"), QStringLiteral("Saída")});
    grupo(QStringLiteral(" Filtro por Finalidade "), clbfiltro_finalidade_, 0);
    grupo(QStringLiteral(" Filtro por Ambiente "), clbfiltro_ambiente_, 1);
    grupo(QStringLiteral(" Filtro por Tipo "), clbfiltro_tipo_, 2);

    cbfiltrar_notas_destinadas_cnpj_empresa_ =
        new QCheckBox(QStringLiteral("Filtrar apenas notas destinadas ao CNPJ da empresa"), passo1);
    cbfiltrar_notas_destinadas_cnpj_empresa_->setObjectName(QStringLiteral("cbfiltrar_notas_destinadas_cnpj_empresa"));
    cbfiltrar_notas_nao_destinadas_cnpj_empresa_ =
        new QCheckBox(QStringLiteral("Filtrar apenas notas \"NÃO\" destinadas ao CNPJ da empresa"), passo1);
    cbfiltrar_notas_nao_destinadas_cnpj_empresa_->setObjectName(
        QStringLiteral("cbfiltrar_notas_nao_destinadas_cnpj_empresa"));
    l1->addWidget(cbfiltrar_notas_destinadas_cnpj_empresa_, 1, 0, 1, 3);
    l1->addWidget(cbfiltrar_notas_nao_destinadas_cnpj_empresa_, 2, 0, 1, 3);
    // The two company filters exclude each other, since together they would let no note pass.
    // Ticking one unticks the other; that raises a toggle with sim false, which does nothing, so
    // the pair does not loop and both may be off.
    connect(cbfiltrar_notas_destinadas_cnpj_empresa_, &QCheckBox::toggled, this, [this](bool sim) {
        if (sim) {
            cbfiltrar_notas_nao_destinadas_cnpj_empresa_->setChecked(false);
        }
    });
    connect(cbfiltrar_notas_nao_destinadas_cnpj_empresa_, &QCheckBox::toggled, this, [this](bool sim) {
        if (sim) {
            cbfiltrar_notas_destinadas_cnpj_empresa_->setChecked(false);
        }
    });

    // Grid rows 0 to 2 hold the lists and the two company boxes. Each call of pessoa takes the
    // next row, so the issuer lands on 3 and the recipient on 4.
    int linha = 3;
    const auto pessoa = [&](Pessoa& p, const char* chave, const QString& legenda) {
        const QString k = QString::fromLatin1(chave);
        p.caixa = new QCheckBox(legenda, passo1);
        p.caixa->setObjectName(QStringLiteral("cbfiltrar_") + k);
        p.codigo = edit_suporte(passo1, ("edt" + std::string(chave)).c_str(), 70);
        p.botao = botao_consulta_suporte(passo1, QStringLiteral("sb") + k);
        p.nome = edit_suporte(passo1, ("edtnome_" + std::string(chave)).c_str(), 300, true);
        // Holds the chosen person's CNPJ/CPF for arquivo_atende_filtros to compare with; it is
        // hidden from the user just below.
        p.cnpj_cpf = edit_suporte(passo1, ("edtcnpj_" + std::string(chave)).c_str(), 0, true);
        p.cnpj_cpf->hide();
        auto* l = new QHBoxLayout;
        l->addWidget(p.caixa);
        l->addWidget(p.codigo);
        l->addWidget(p.botao);
        l->addWidget(p.nome, 1);
        l1->addLayout(l, linha++, 0, 1, 3);
        // p refers to an object the window owns through a unique_ptr, not to a local, so the
        // captured reference remains valid after the constructor returns.
        p.campo = std::make_unique<CampoPessoaFiltro>(this, p.codigo, p.botao, p.nome, false,
                                                      [&p](int c, const PessoaFiltro& f) { p.aplica(c, f); });
        // The boxes start unticked, and the fields match that until the toggle handlers take over.
        p.mostra(false);
    };
    pessoa(*emitente_, "emitente", QStringLiteral("Filtrar Emitente"));
    pessoa(*destinatario_, "destinatario", QStringLiteral("Filtrar Destinatário"));
    connect(emitente_->caixa, &QCheckBox::toggled, this, [this] { cbfiltrar_emitenteClick(); });
    connect(destinatario_->caixa, &QCheckBox::toggled, this, [this] { cbfiltrar_destinatarioClick(); });

    auto* passo2 = new QGroupBox(QStringLiteral(" Passo 2: Caminho dos arquivos XML a serem importados "), this);
    auto* l2 = new QHBoxLayout(passo2);
    edcaminho_arquivo_ = edit_suporte(passo2, "edcaminho_arquivo", 400);
    sbselecionar_pasta_ = new QToolButton(passo2);
    sbselecionar_pasta_->setObjectName(QStringLiteral("sbselecionar_pasta"));
    sbselecionar_pasta_->setText(QStringLiteral("..."));
    sbselecionar_pasta_->setToolTip(QStringLiteral("Selecionar a pasta com os arquivos XML que seja importar"));
    btnatualizar_ = botao_suporte(passo2, "btnatualizar", QStringLiteral("Atualizar"));
    btnvisualizar_xml_ = botao_suporte(passo2, "btnvisualizar_xml", QStringLiteral("Visualizar XML"));
    btnimprimir_ = botao_suporte(passo2, "btnimprimir", QStringLiteral("Imprimir"));
    btnsair_ = botao_suporte(passo2, "btnsair", QStringLiteral("Sair"));
    l2->addWidget(edcaminho_arquivo_, 1);
    l2->addWidget(sbselecionar_pasta_);
    for (QPushButton* b : {btnatualizar_, btnvisualizar_xml_, btnimprimir_, btnsair_}) {
        l2->addWidget(b);
    }

    modelo_ = new ui::ModeloGrade(cdsnota_fiscal_xml, this);
    // The grid shows a part of the dataset's columns; the rest, such as the amounts and the
    // recipient, serve the report or stay in the data.
    modelo_->defineColunas({{"SERIE", QStringLiteral("Série")},
                            {"NUMERO", QStringLiteral("Número")},
                            {"MODELO", QStringLiteral("Mod.")},
                            {"NUMERO_COMPRA_SISTEMA", QStringLiteral("Nº Compra Sist.")},
                            {"TIPO_NOTA_FISCAL", QStringLiteral("Tipo")},
                            {"FINALIDADE_EMISSAO", QStringLiteral("Finalidade")},
                            {"AMBIENTE", QStringLiteral("Ambiente")},
                            {"DATA_EMISSAO", QStringLiteral("Emissão")},
                            {"CFOP_PRIMEIRO_ITEM", QStringLiteral("CFOP 1º Item")},
                            {"EMITENTE_CNPJ_CPF", QStringLiteral("CNPJ/CPF Emitente")},
                            {"EMITENTE_NOME", QStringLiteral("Razão Social / Nome do Emitente")},
                            {"EMITENTE_CIDADE_NOME", QStringLiteral("Cidade")},
                            {"EMITENTE_UF", QStringLiteral("UF")}});
    dbconsulta_ = grade_suporte(this, modelo_);

    auto* l = new QVBoxLayout(this);
    l->addWidget(passo1);
    l->addWidget(passo2);
    l->addWidget(dbconsulta_, 1);

    connect(sbselecionar_pasta_, &QToolButton::clicked, this, [this] { executa([this] { sbselecionar_pastaClick(); }); });
    connect(btnatualizar_, &QPushButton::clicked, this, [this] { executa([this] { btnatualizarClick(); }); });
    connect(btnvisualizar_xml_, &QPushButton::clicked, this, [this] { executa([this] { btnvisualizar_xmlClick(); }); });
    connect(btnimprimir_, &QPushButton::clicked, this, [this] { executa([this] { btnimprimirClick(); }); });
    connect(btnsair_, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here because destroying a unique_ptr to Pessoa needs the complete type, which this
// source file provides.
Tfrmmov_analisar_arquivos_xml::~Tfrmmov_analisar_arquivos_xml() = default;

void Tfrmmov_analisar_arquivos_xml::cbfiltrar_emitenteClick() {
    emitente_->mostra(emitente_->caixa->isChecked());
}

void Tfrmmov_analisar_arquivos_xml::cbfiltrar_destinatarioClick() {
    destinatario_->mostra(destinatario_->caixa->isChecked());
}

void Tfrmmov_analisar_arquivos_xml::sbselecionar_pastaClick() {
    const QString pasta = ui::messageDriver().chooseFolder(QStringLiteral("Selecionar a pasta com os arquivos XML"));
    // Cancelling keeps the path already in the field, and the load below then reads that path
    // again.
    if (!pasta.isEmpty()) {
        edcaminho_arquivo_->setText(QDir::toNativeSeparators(pasta));
    }
    carrega_arquivos_xml(edcaminho_arquivo_->text().trimmed(), true, true);
}

void Tfrmmov_analisar_arquivos_xml::btnatualizarClick() {
    carrega_arquivos_xml(edcaminho_arquivo_->text().trimmed(), true, true);
}

void Tfrmmov_analisar_arquivos_xml::btnvisualizar_xmlClick() {
    // With no rows there is no current record to take the file name from, so the empty case is
    // settled before the field is read.
    const QString arquivo = cdsnota_fiscal_xml.isEmpty()
                                ? QString()
                                : cdsnota_fiscal_xml.fieldByName("NOME_ARQUIVO").asString().trimmed();
    if (arquivo.isEmpty()) {
        mostra_mensagem(QStringLiteral("Não foi possível localizar o arquivo XML."));
        return;
    }
    abre_navegador(arquivo);
}

void Tfrmmov_analisar_arquivos_xml::btnimprimirClick() {
    mostra_destino(this);
    // The title is a global and the dialog just shown is a screen too, so this window's title is
    // put back before the report is set up.
    titulo_tela_atual = windowTitle();
    using report::Align;
    const std::vector<forms::ColunaRelatorio> colunas = {
        {QStringLiteral("Série"), "SERIE", 26},
        {QStringLiteral("Número"), "NUMERO", 46, Align::Right},
        {QStringLiteral("Nº ERP"), "NUMERO_COMPRA_SISTEMA", 42, Align::Right},
        {QStringLiteral("Emissão"), "DATA_EMISSAO", 52},
        {QStringLiteral("Finalidade"), "FINALIDADE_EMISSAO", 58},
        {QStringLiteral("CFOP"), "CFOP_PRIMEIRO_ITEM", 44},
        {QStringLiteral("Emitente"), "EMITENTE_CNPJ_CPF", 84},
        {QStringLiteral("Razão Social / Emitente"), "EMITENTE_NOME", 150},
        {QStringLiteral("Destinatário"), "DESTINATARIO_CNPJ_CPF", 84},
        {QStringLiteral("Razão Social / Destinatário"), "DESTINATARIO_NOME", 150},
        {QStringLiteral("Valor Total"), "VALOR_TOTAL", 60, Align::Right, QStringLiteral(",0.00")},
        {QStringLiteral("Chave de acesso"), "CHAVE_ACESSO", 250},
    };
    titulo_relatorio = QStringLiteral("Lista de arquivos XML analisados");
    std::unique_ptr<report::Report> r =
        forms::pagina_padrao(colunas, true, papel_relatorio_tipo, QStringLiteral("Notas Fiscais"));
    // The list has no filter lines of its own to print.
    r->band(QStringLiteral("filtro")).visible = false;
    r->printWhenEmpty = true;
    // The report and the job hold plain pointers to linhas and r. Both must stay alive until
    // emite_relatorio returns, which is why they are locals of this method.
    std::unique_ptr<report::RowSource> linhas = forms::linhas_relatorio(cdsnota_fiscal_xml);
    r->source = linhas.get();
    report::Job job;
    job.reports = {r.get()};
    // The preview whatever the dialog answered.
    forms::emite_relatorio(std::move(job), 1, titulo_relatorio, this);
}

// Tells whether a note enters the list; the tests are joined by "and", and the first that fails
// ends them. A note with no access key in its protocol part is refused whatever the filters say,
// and that key is also what acrescenta_nota uses to look up the purchase.
bool Tfrmmov_analisar_arquivos_xml::arquivo_atende_filtros(const fiscal::TNFe& nfe) const {
    if (nfe.procNFe.chNFe.empty()) {
        return false;
    }
    // The three lists are asked with the same text functions that later fill the columns, so what
    // is filtered agrees with what the grid shows.
    if (!ax::marcado(clbfiltro_finalidade_, texto_finalidade_nfe(nfe.ide.finNFe)) ||
        !ax::marcado(clbfiltro_ambiente_, ax::ambiente(nfe.ide.tpAmb)) || !ax::marcado(clbfiltro_tipo_, ax::tipo(nfe.ide.tpNF))) {
        return false;
    }
    // Both sides are compared in formatted form: the note's digits pass through formata_cnpj_cpf,
    // so the text stored for the chosen person must have the same punctuation to match.
    if (emitente_->ativo() && formata_cnpj_cpf(ax::texto(nfe.emit.CNPJouCPF)) != emitente_->cnpj_cpf->text()) {
        return false;
    }
    if (destinatario_->ativo() &&
        formata_cnpj_cpf(ax::texto(nfe.dest.CNPJouCPF)) != destinatario_->cnpj_cpf->text()) {
        return false;
    }
    // Here the comparison is on digits alone, against the number carrega_arquivos_xml stored
    // before reading the first file.
    const bool da_empresa = extrai_somente_numeros(ax::texto(nfe.dest.CNPJouCPF)) == cnpj_empresa_;
    if (cbfiltrar_notas_nao_destinadas_cnpj_empresa_->isChecked() && da_empresa) {
        return false;
    }
    // With neither box ticked every note that got this far passes. With the first ticked the note
    // must be addressed to the company; the second was settled by the test above.
    return !cbfiltrar_notas_destinadas_cnpj_empresa_->isChecked() || da_empresa;
}

// Replaces the whole list. The dataset is emptied before the path is checked, so an empty path
// leaves an empty list and shows no message.
void Tfrmmov_analisar_arquivos_xml::carrega_arquivos_xml(const QString& pasta, bool recursivo, bool mensagem) {
    ui::FonteDados::esvazia(cdsnota_fiscal_xml);
    if (pasta.isEmpty()) {
        return;
    }
    // Read once per load and used for each file, so the notes of one load are tested against the
    // same company number.
    cnpj_empresa_ = obtem_cnpj_empresa_numeros();
    // Prepared once and run again for each note kept. It lives from here to fim, and
    // acrescenta_nota uses it without testing for null, so that method must not be called outside
    // a load.
    qrynota_fiscal_compra_ = std::make_unique<db::Statement>(
        dm->Firebird,
        R"sql(SELECT N.EMPRESA, N.NUMERO, N.CHAVE_ACESSO, N.FORNECEDOR, N.NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL, N.EMISSAO FROM MOV_NOTA_FISCAL_COMPRA N WHERE N.EMPRESA = :EMPRESA AND N.CHAVE_ACESSO = :CHAVE_ACESSO)sql");
    inicia_barra_progresso(0, QStringLiteral("Aguarde, lendo arquivos..."));
    dbconsulta_->setEnabled(false);
    sbselecionar_pasta_->setEnabled(false);
    // The clean-up shared by the normal end and the error path. Without it on both, an exception
    // would leave the progress bar open and the grid and folder button disabled.
    const auto fim = [&] {
        qrynota_fiscal_compra_.reset();
        finaliza_barra_progresso();
        dbconsulta_->setEnabled(true);
        sbselecionar_pasta_->setEnabled(true);
        ui::FonteDados::avisaMudanca(cdsnota_fiscal_xml);
    };
    try {
        // Lives inside the try block, so it is destroyed before fim runs on either path, and the
        // change is announced after the pause is over.
        ui::FonteDados::Pausa pausa(cdsnota_fiscal_xml);
        le_pasta(QDir::fromNativeSeparators(pasta), recursivo);
    } catch (...) {
        // The error is passed on after the clean-up. Rows added before it stay in the dataset.
        fim();
        throw;
    }
    fim();
    // Loading leaves the dataset on the last row added; this puts the user at the top.
    cdsnota_fiscal_xml.first();
    if (!mensagem) {
        return;
    }
    // Counts the notes that passed the filters, not the files in the folder: of 30 files with 12
    // kept, the message says 12. The first message also appears when files were found but none
    // passed.
    if (cdsnota_fiscal_xml.isEmpty()) {
        mostra_mensagem(QStringLiteral("Nenhum arquivo XML encontrado... Verifique!!!"));
    } else {
        mostra_mensagem(QStringLiteral("Arquivos lidos com sucesso. \r\n\r\nForam encontrados ") +
                        QString::number(cdsnota_fiscal_xml.recordCount()) +
                        QStringLiteral(" arquivos XML que referem-se à NFe.."));
    }
}

// Files first, then the sub-folders, each adding to the one list.
void Tfrmmov_analisar_arquivos_xml::le_pasta(const QString& pasta, bool recursivo) {
    QDir dir(pasta);
    // The fiscal component is shared by the program, so its list of notes is working space here:
    // cleared before each file and once more after the last one.
    fiscal::TNotasFiscais& notas = fiscal::componentes_fiscais().ZxNFe1.NotasFiscais;
    // Hidden files are included and the names are sorted without regard to case, so the list
    // follows that order. The pattern ignores case as well, and NOTA.XML is read.
    const QFileInfoList arquivos =
        dir.entryInfoList({QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : arquivos) {
        // Keeps the window painting during a long read, but also delivers user events in the
        // middle of the loop.
        QApplication::processEvents();
        // Without this, item 0 below could be the note of an earlier file.
        notas.Clear();
        try {
            // Item 0 is asked for after a successful load, which the order of the || guarantees.
            // The first note of a file is the one tested and listed.
            if (!notas.CarregaArquivo(QFile::encodeName(f.filePath()).toStdString()) ||
                !arquivo_atende_filtros(notas.ObtemItem(0).NFe)) {
                continue;
            }
        } catch (const std::exception&) {
            // A file that is no NF-e is left out without a word.
            continue;
        }
        // Outside the try block on purpose of effect: a database error here is not taken for a bad
        // file, but ends the load through carrega_arquivos_xml. The note is read straight from the
        // component, so it must be used before the next Clear.
        acrescenta_nota(notas.ObtemItem(0).NFe, pasta + QLatin1Char('/') + f.fileName());
    }
    // Done before going down into the sub-folders, which fill the same component again.
    notas.Clear();
    if (!recursivo) {
        return;
    }
    for (const QFileInfo& d : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        // A link back up the tree would be read for ever.
        if (!d.isSymLink()) {
            le_pasta(d.filePath(), true);
        }
    }
}

// Adds one row for the note. The purchase is looked up before the append, so a failing query
// leaves no half-filled row behind.
void Tfrmmov_analisar_arquivos_xml::acrescenta_nota(const fiscal::TNFe& nfe, const QString& arquivo) {
    db::ClientDataSet& l = cdsnota_fiscal_xml;
    const QString chave = ax::texto(nfe.procNFe.chNFe);
    QString compra;
    {
        db::Statement& st = *qrynota_fiscal_compra_;
        st.param("EMPRESA") = empresa_atual;
        st.param("CHAVE_ACESSO") = chave;
        st.execute();
        // The number shown is that of the purchase recorded in the system, not the note's own.
        // When no purchase of this company has the key, compra stays empty and the column is
        // blank. If several had it, the first one returned would be used.
        if (st.next()) {
            compra = QString::number(st.fieldByName("NUMERO").asInteger());
        }
        // The same statement serves the next note, so its result is closed before leaving.
        st.close();
    }
    const auto poe = [&l](const char* campo, const QString& valor) { l.fieldByName(campo) = valor; };
    l.append();
    poe("NOME_ARQUIVO", arquivo);
    poe("NUMERO_COMPRA_SISTEMA", compra);
    poe("MODELO", QString::number(nfe.ide.mod));
    poe("SERIE", QString::number(nfe.ide.serie));
    poe("NUMERO", QString::number(nfe.ide.nNF));
    poe("TIPO_NOTA_FISCAL", ax::tipo(nfe.ide.tpNF));
    l.fieldByName("DATA_EMISSAO") = ax::data(nfe.ide.dhEmi);
    l.fieldByName("DATA_SAIDA") = ax::data(nfe.ide.dhSaiEnt);
    // A note with no items has no item 0 to read; its CFOP column is then left null.
    if (nfe.det.Count() > 0) {
        poe("CFOP_PRIMEIRO_ITEM", formata_cfop(ax::texto(nfe.det.ObtemItem(0).prod.CFOP)));
    }
    poe("NATUREZA_OPERACAO", ax::texto(nfe.ide.natOp));
    poe("FINALIDADE_EMISSAO", texto_finalidade_nfe(nfe.ide.finNFe));
    poe("FORMA_EMISSAO", texto_forma_emissao_nfe(nfe.ide.tpEmis));
    poe("CHAVE_ACESSO", chave);
    poe("AMBIENTE", ax::ambiente(nfe.ide.tpAmb));
    const fiscal::TICMSTot& t = nfe.total.ICMSTot;
    // Pairs each amount column with its total in the note, so that all of them go through the same
    // rounding in the loop below.
    const std::pair<const char*, fiscal::Currency> valores[] = {
        {"VALOR_PRODUTOS", t.vProd}, {"VALOR_DESCONTO", t.vDesc}, {"VALOR_IPI", t.vIPI},
        {"VALOR_ST", t.vST},         {"VALOR_FRETE", t.vFrete},   {"VALOR_SEGURO", t.vSeg},
        {"VALOR_OUTRAS_DESPESAS", t.vOutro}, {"VALOR_TOTAL", t.vNF}};
    for (const auto& [campo, valor] : valores) {
        l.fieldByName(campo) = ax::centavos(valor);
    }
    // Fills one party's columns by joining the prefix to each ending: "EMITENTE_" and "UF" give
    // EMITENTE_UF. The joined string is a temporary that lasts until the end of its poe call, long
    // enough for the pointer from c_str.
    const auto parte = [&](const char* prefixo, const std::string& nome, const std::string& documento,
                           const fiscal::TEndereco& e) {
        const std::string p(prefixo);
        poe((p + "NOME").c_str(), ax::texto(nome));
        // Stored formatted, in the form the party filters compare with.
        poe((p + "CNPJ_CPF").c_str(), formata_cnpj_cpf(ax::texto(documento)));
        poe((p + "ENDERECO").c_str(), ax::texto(e.xLgr));
        poe((p + "ENDERECO_NUMERO").c_str(), ax::texto(e.nro));
        poe((p + "BAIRRO").c_str(), ax::texto(e.xBairro));
        poe((p + "CEP").c_str(), formata_cep(QString::number(e.CEP)));
        poe((p + "CIDADE_CODIGO").c_str(), QString::number(e.cMun));
        poe((p + "CIDADE_NOME").c_str(), ax::texto(e.xMun));
        poe((p + "UF").c_str(), ax::texto(e.UF));
        poe((p + "FONE").c_str(), ax::texto(e.fone));
    };
    parte("EMITENTE_", nfe.emit.xNome, nfe.emit.CNPJouCPF, nfe.emit.enderEmit);
    parte("DESTINATARIO_", nfe.dest.xNome, nfe.dest.CNPJouCPF, nfe.dest.enderDest);
    // Ends the insert begun by the append, and the row joins the list with all its columns set.
    l.post();
}

// Uses the same two constants as the constructor, so the registered name and title cannot drift
// from the window's own.
void registra_tela_analisar_arquivos_xml() {
    registerScreen(ax::kTela, ax::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_analisar_arquivos_xml>(pai);
    });
}

}  // namespace zx::admin::suporte
