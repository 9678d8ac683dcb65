/*
 * Drives the window that issues the MDF-e, Brazil's electronic manifest of fiscal documents, with
 * one header and three item lists: documents, drivers and loading cities. The static declaration
 * gives the base window the tables, key and queries, and the constructor then builds the widgets
 * and hooks the dataset events. Codes typed or looked up fill the joined display columns of the
 * header, and the vehicles depend on the carrier chosen before them. STATUS steers the rest: it
 * decides which tabs show and whether the manifest may be changed, saved or deleted. A save passes
 * valida first, and aposGravar then offers to generate the XML from the stored row.
 */
#include "transport/umov_manifesto_documento_fiscal.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/rotinas_sistema.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/xml/dfe_util.h"
#include "forms/campo_codigo.h"
#include "forms/codigos_cabecalho.h"
#include "forms/movimento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "registrations/pessoa/pessoa.h"
#include "transport/gera_xml_mdfe.h"
#include "transport/rotinas_transporte.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <tuple>
#include <vector>

namespace zx::transporte {
namespace {

const QString kTelaMdfe = QStringLiteral("frmmov_manifesto_documento_fiscal");
const QString kTituloMdfe = QStringLiteral("Emissão do Manifesto Eletrônico de Documentos Fiscais");
// These two texts are compared literally with the STATUS column in valida, aposGravar and
// btnexcluirClick, so they must stay equal, letter by letter, to what the stored rows hold.
const QString kPendenteMdfe = QStringLiteral("MDFE Pendente");
const QString kGeradoMdfe = QStringLiteral("MDFE Gerado");

// Names joined in for display only: the route, the parties and each vehicle of the carrier.
const char* const kSqlCabecalhoMdfe =
    R"sql(SELECT M.*, CAST(R.DESCRICAO AS VARCHAR(80)) AS DESCRICAO_ROTA,
       CAST(T.NOME AS VARCHAR(80)) AS NOME_TRANSPORTADORA,
       CAST(T.TRA_RNTRC AS VARCHAR(20)) AS RNTRC_TRANSPORTADORA,
       CAST(UPPER(V0.TIPO) || ' - ' || V0.PLACA AS VARCHAR(30)) AS NOME_VEICULO_TRACAO,
       CAST(V0.PLACA AS VARCHAR(8)) AS PLACA_VEICULO_TRACAO,
       CAST(V0.ESTADO_PLACA AS VARCHAR(3)) AS ESTADO_PLACA_VEICULO_TRACAO,
       CAST(V0.TARA AS INTEGER) AS TARA_VEICULO_TRACAO,
       CAST(V0.CAPACIDADE_KG AS DOUBLE PRECISION) AS CAPACIDADE_KG_VEICULO_TRACAO,
       CAST(UPPER(V1.TIPO) || ' - ' || V1.PLACA AS VARCHAR(30)) AS NOME_VEICULO_REBOQUE_01,
       CAST(V1.PLACA AS VARCHAR(8)) AS PLACA_VEICULO_REBOQUE_01,
       CAST(V1.ESTADO_PLACA AS VARCHAR(3)) AS ESTADO_PLACA_VEICULO_REB_01,
       CAST(V1.TARA AS INTEGER) AS TARA_VEICULO_REBOQUE_01,
       CAST(V1.CAPACIDADE_KG AS DOUBLE PRECISION) AS CAPACIDADE_KG_REBOQUE_01,
       CAST(UPPER(V2.TIPO) || ' - ' || V2.PLACA AS VARCHAR(30)) AS NOME_VEICULO_REBOQUE_02,
       CAST(V2.PLACA AS VARCHAR(8)) AS PLACA_VEICULO_REBOQUE_02,
       CAST(V2.ESTADO_PLACA AS VARCHAR(3)) AS ESTADO_PLACA_VEICULO_REB_02,
       CAST(V2.TARA AS INTEGER) AS TARA_VEICULO_REBOQUE_02,
       CAST(V2.CAPACIDADE_KG AS DOUBLE PRECISION) AS CAPACIDADE_KG_REBOQUE_02,
       CAST(RS.NOME AS VARCHAR(80)) AS NOME_RESPONSAVEL, CAST(SG.NOME AS VARCHAR(80)) AS NOME_SEGURADORA,
       CAST(TM.NOME AS VARCHAR(80)) AS NOME_TOMADOR
  FROM MOV_MANIFESTO_DOC_ELETRONICO M
  LEFT JOIN CAD_ROTA R ON R.CADASTRO = M.ROTA
  LEFT JOIN CAD_PESSOA T ON T.CADASTRO = M.TRANSPORTADORA
  LEFT JOIN CAD_VEICULO_TRANSPORTADORA V0 ON V0.TRANSPORTADORA = M.TRANSPORTADORA AND V0.CODIGO_INTERNO = M.VEICULO_TRACAO
  LEFT JOIN CAD_VEICULO_TRANSPORTADORA V1 ON V1.TRANSPORTADORA = M.TRANSPORTADORA AND V1.CODIGO_INTERNO = M.VEICULO_REBOQUE_01
  LEFT JOIN CAD_VEICULO_TRANSPORTADORA V2 ON V2.TRANSPORTADORA = M.TRANSPORTADORA AND V2.CODIGO_INTERNO = M.VEICULO_REBOQUE_02
  LEFT JOIN CAD_PESSOA RS ON RS.CADASTRO = M.RESPONSAVEL
  LEFT JOIN CAD_PESSOA SG ON SG.CADASTRO = M.SEGURADORA
  LEFT JOIN CAD_PESSOA TM ON TM.CADASTRO = M.TOMADOR
 WHERE M.EMPRESA = :EMPRESA AND M.SERIE = :SERIE AND M.NUMERO = :NUMERO)sql";

// SEQ sets the order of the documents in the grid. The three item queries share the header's key,
// EMPRESA, SERIE and NUMERO, as their parameters.
const char* const kSqlDocumentosMdfe = R"sql(SELECT I.*
  FROM MOV_IT_MANIFESTO_DOCUMENTO I
 WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO
 ORDER BY I.SEQ)sql";

// The driver's code is drawn from a generator: one name per code.
const char* const kSqlCondutoresMdfe = R"sql(SELECT I.*,
       (SELECT FIRST 1 CAST(C.NOME AS VARCHAR(80)) FROM CAD_CONDUTOR_VEICULO C WHERE C.CADASTRO = I.CONDUTOR) AS NOME_CONDUTOR,
       (SELECT FIRST 1 CAST(C.CPF AS VARCHAR(18)) FROM CAD_CONDUTOR_VEICULO C WHERE C.CADASTRO = I.CONDUTOR) AS CPF_CONDUTOR
  FROM MOV_IT_MANIFESTO_CONDUTOR I
 WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO
 ORDER BY I.SEQ)sql";

// The left join keeps a loading row whose city code has no registration; its name and state just
// come back null.
const char* const kSqlCidadesMdfe = R"sql(SELECT I.*, CAST(C.NOME AS VARCHAR(60)) AS NOME_CIDADE,
       CAST(C.ESTADO AS VARCHAR(2)) AS ESTADO
  FROM MOV_IT_MANIFESTO_CI_CARREGA I
  LEFT JOIN CAD_CIDADE C ON C.CADASTRO = I.CIDADE
 WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO)sql";

// The carrier is part of the search, so a vehicle code that belongs to another carrier finds no
// row. The aliases here are the names veiculoEscolhido reads the result by.
const char* const kSqlVeiculoMdfe =
    R"sql(SELECT V.CODIGO_INTERNO, CAST(UPPER(V.TIPO) || ' - ' || V.PLACA AS VARCHAR(30)) AS NOME_VEICULO,
       V.TIPO, V.PLACA, V.TARA, V.CAPACIDADE_KG, V.CAPACIDADE_M3, V.ESTADO_PLACA,
       V.CNPJ_CPF_PROPRIETARIO, V.IE_RG_PROPRIETARIO, V.NOME_PROPRIETARIO, V.TIPO_PROPRIETARIO,
       T.TRA_RNTRC
  FROM CAD_VEICULO_TRANSPORTADORA V
  JOIN CAD_PESSOA T ON T.CADASTRO = V.TRANSPORTADORA
 WHERE V.TRANSPORTADORA = :TRANSPORTADORA AND V.CODIGO_INTERNO = :CODIGO_INTERNO)sql";

// The order must follow the list of tabs given to montaAbas in montaTela, since the tabs are
// reached through these values. A tab added or moved there has to be added or moved here too.
enum class AbaMdfe : std::size_t {
    Documentos,
    Condutores,
    Cidades,
    Seguro,
    Observacoes,
    Autorizacao
};

// The columns of one vehicle slot: tractor, first and second trailer.
struct ColunasVeiculo {
    // Also completes the lookup button's name: "veiculo_tracao" gives edtveiculo_tracao and
    // sbveiculo_tracao.
    const char* nome;  // edt<nome>
    const char* codigo;
    // This and the next three hold values copied from the vehicle's registration; veiculoEscolhido
    // fills or clears them together with the code, so a slot never mixes two vehicles.
    const char* descricao;
    const char* placa;
    const char* estado;
    const char* tara;
    const char* capacidade;  // trailers only
    // Used twice: as the filter handed to the lookup and as the type the chosen vehicle must have.
    // It carries an accent, so it is read with fromUtf8, not fromLatin1.
    const char* tipo;
};
// The position is the slot number that montaTela passes to veiculoEscolhido: 0 the tractor, 1 and
// 2 the trailers. The null capacity of the tractor is tested before use in both the filling and
// the clearing.
const ColunasVeiculo kVeiculosMdfe[] = {
    {"veiculo_tracao", "VEICULO_TRACAO", "NOME_VEICULO_TRACAO", "PLACA_VEICULO_TRACAO",
     "ESTADO_PLACA_VEICULO_TRACAO", "TARA_VEICULO_TRACAO", nullptr, "Tração"},
    {"veiculo_reboque_01", "VEICULO_REBOQUE_01", "NOME_VEICULO_REBOQUE_01",
     "PLACA_VEICULO_REBOQUE_01", "ESTADO_PLACA_VEICULO_REB_01", "TARA_VEICULO_REBOQUE_01",
     "CAPACIDADE_KG_REBOQUE_01", "Reboque"},
    {"veiculo_reboque_02", "VEICULO_REBOQUE_02", "NOME_VEICULO_REBOQUE_02",
     "PLACA_VEICULO_REBOQUE_02", "ESTADO_PLACA_VEICULO_REB_02", "TARA_VEICULO_REBOQUE_02",
     "CAPACIDADE_KG_REBOQUE_02", "Reboque"},
};
// Copied from the registrations only when the tractor is picked from the lookup.
const char* const kProprietarioMdfe[][2] = {
    {"VEICULO_RNTRC", "TRA_RNTRC"},
    {"VEICULO_CNPJ_CPF_PROPRIETARIO", "CNPJ_CPF_PROPRIETARIO"},
    {"VEICULO_IE_RG_PROPRIETARIO", "IE_RG_PROPRIETARIO"},
    {"VEICULO_NOME_PROPRIETARIO", "NOME_PROPRIETARIO"},
    {"VEICULO_TIPO_PROPRIETARIO", "TIPO_PROPRIETARIO"},
};

// Builds the entry shared by the person codes of the header. The column in semente is also the one
// filled from NOME, so one argument names both; papeis is a set of role flags joined with "|", as
// in Clientes | Fornecedores.
forms::MembroCodigo pessoa_mdfe(const char* nome, const char* campo, const char* semente,
                                int papeis) {
    forms::MembroCodigo m = forms::MembroCodigo::de(
        nome, campo, "SELECT CADASTRO, NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
    m.semente = semente;
    m.consulta = "frmcons_pessoa";
    m.cadastro = "frmcad_pessoa";
    m.papeis = papeis;
    // Each pair is the header column to fill, then the column of the query it comes from.
    m.preenche = {{semente, "NOME"}};
    m.trava = true;
    return m;
}

// The header's codes: typed (through the field), F4 or the button (the lookup), F3 the
// registration; reading any of them takes a stored manifest's lock again.
const std::vector<forms::MembroCodigo>& codigos_mdfe() {
    // Built once, at the first call, and then handed out by reference, so what goes in here must
    // not depend on one window or one manifest.
    static const std::vector<forms::MembroCodigo> membros = [] {
        std::vector<forms::MembroCodigo> l;
        l.push_back(pessoa_mdfe("transportadora", "TRANSPORTADORA", "NOME_TRANSPORTADORA",
                                forms::Transportadoras));
        // The carrier fills one column more than the other persons. Its query is therefore
        // replaced below by one that also selects TRA_RNTRC; with the common query that source
        // column would not be in the result.
        l.back().preenche.emplace_back("RNTRC_TRANSPORTADORA", "TRA_RNTRC");
        l.back().sql =
            "SELECT CADASTRO, NOME, TRA_RNTRC FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO";
        forms::MembroCodigo rota = forms::MembroCodigo::de(
            "rota", "ROTA", "SELECT CADASTRO, DESCRICAO FROM CAD_ROTA WHERE CADASTRO = :CADASTRO");
        rota.semente = "DESCRICAO_ROTA";
        rota.consulta = "frmcons_rota";
        rota.cadastro = "frmcad_rota";
        rota.preenche = {{"DESCRICAO_ROTA", "DESCRICAO"}};
        rota.trava = true;
        l.push_back(rota);
        l.push_back(pessoa_mdfe("seguradora", "SEGURADORA", "NOME_SEGURADORA",
                                forms::Clientes | forms::Fornecedores));
        l.push_back(pessoa_mdfe("responsavel", "RESPONSAVEL", "NOME_RESPONSAVEL",
                                forms::Clientes | forms::Fornecedores));
        l.push_back(pessoa_mdfe("tomador", "TOMADOR", "NOME_TOMADOR", forms::Clientes));
        return l;
    }();
    return membros;
}

// Sends the lock request of the header's codes to the window's own bloqueia_registro, which skips
// a manifest that is not stored yet. The cast is unchecked: it holds because montaTela creates
// this object with the manifest window itself, and no other window may create one.
class CodigosMdfe : public forms::CodigosCabecalho {
public:
    using forms::CodigosCabecalho::CodigosCabecalho;

protected:
    void trava() override {
        static_cast<Tfrmmov_manifesto_documento_fiscal*>(janela_)->bloqueia_registro();
    }
};

bool editando_mdfe(const db::ClientDataSet& ds) {
    return ds.state() == db::ClientDataSet::State::Edit ||
           ds.state() == db::ClientDataSet::State::Insert;
}

// Opens the row for editing only from Browse. A row already in Edit or Insert is left as it is, so
// callers may call this before each change without looking at the state.
void edita_mdfe(db::ClientDataSet& ds) {
    if (ds.state() == db::ClientDataSet::State::Browse) {
        ds.edit();
    }
}

}  // namespace

// Static because its result feeds the base constructor, before this object's own members exist.
// The tables in detalhes and the queries in sql_detalhes pair up by position, and that position is
// the index used all over the window: 0 documents, 1 drivers, 2 cities.
forms::DeclaracaoJanelaMovimento Tfrmmov_manifesto_documento_fiscal::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaMdfe;
    d.registro.tabela = "MOV_MANIFESTO_DOC_ELETRONICO";
    // chaveInicial gives the first two of these values and btnexcluirClick all three, by position,
    // so a change of order here must be made in both.
    d.registro.chave = {"EMPRESA", "SERIE", "NUMERO"};
    d.registro.sql_cabecalho = kSqlCabecalhoMdfe;
    d.registro.detalhes = {"MOV_IT_MANIFESTO_DOCUMENTO", "MOV_IT_MANIFESTO_CONDUTOR",
                           "MOV_IT_MANIFESTO_CI_CARREGA"};
    d.registro.sql_detalhes = {kSqlDocumentosMdfe, kSqlCondutoresMdfe, kSqlCidadesMdfe};
    d.titulo = kTituloMdfe;
    d.item = QStringLiteral("Nº do Manifesto");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Manifesto não foi Salvo.\r\r"
        "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Manifesto foram Alterados.\r\r"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    // Opened from the menu only: a number left by another window is not its own.
    d.abre_documento_entregue = false;
    d.grades = declaraItens();
    return d;
}

Tfrmmov_manifesto_documento_fiscal::Tfrmmov_manifesto_documento_fiscal(QWidget* pai)
    : forms::JanelaMovimento(declara(), pai) {
    setObjectName(kTelaMdfe);
    carrega_dados_sessao();
    // The leading zero makes a blank column read as a number: "" becomes "0" and gives 0, while
    // "5" becomes "05" and gives 5. Text that is not a number also gives 0, as toInt does on
    // failure.
    serie_ = (QStringLiteral("0") + coluna_empresa_transporte("SERIE_MDFE")).toInt();
    // The order matters: ligaDados may find the header already open and its handlers work on the
    // grid and the fields, so the widgets have to exist first.
    montaTela();
    montaItens();
    ligaDados();
    ligaItens();
}

Tfrmmov_manifesto_documento_fiscal::~Tfrmmov_manifesto_documento_fiscal() {
    // The family's closing still works the datasets: none of this window's handlers may run then.
    cabecalho().afterOpen = nullptr;
    for (std::size_t i = 0; i < registro().quantidadeDetalhes(); ++i) {
        db::ClientDataSet& l = registro().detalhe(i);
        l.afterOpen = nullptr;
        l.beforePost = nullptr;
        l.afterPost = nullptr;
        l.beforeDelete = nullptr;
    }
}

QWidget* Tfrmmov_manifesto_documento_fiscal::primeiroCampo() const {
    return campo(QStringLiteral("edttransportadora"));
}

// Company and series, in the order of the declared key. The number is left out because a new
// manifest gets its own from proximo_numero.
std::vector<db::Value> Tfrmmov_manifesto_documento_fiscal::chaveInicial() const {
    return {db::Value(empresa_atual), db::Value(serie_)};
}

// Numbers run separately for each company and series. With 41 as the highest stored number the
// result is 42.
int Tfrmmov_manifesto_documento_fiscal::proximo_numero() const {
    db::Statement st(dm->Firebird,
                     "SELECT MAX(NUMERO) FROM MOV_MANIFESTO_DOC_ELETRONICO "
                     "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE");
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = serie_;
    st.execute();
    // MAX over no rows still returns one row, holding null, so both tests are needed: no row or a
    // null counts as 0 and the first manifest of a series gets number 1.
    const int n = st.next() && !st.field(0).isNull() ? st.field(0).asInteger() : 0;
    st.close();
    return n + 1;
}

QString Tfrmmov_manifesto_documento_fiscal::formata_chave_acesso(const QString& chave) {
    // The prefix zx:: is essential: without it the name would resolve to this same method, which
    // would call itself without end. The access key has 44 characters, so a longer text, say one
    // of 52, loses its last 8 before it is formatted.
    return zx::formata_chave_acesso(chave.left(44));
}

// Takes the lock only for a manifest already stored; one being included has no row yet to lock.
// Both the header's codes, through CodigosMdfe, and veiculoEscolhido come through here. Mind the
// name: the base method called inside differs from this one only in its spelling.
void Tfrmmov_manifesto_documento_fiscal::bloqueia_registro() {
    if (registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado) {
        bloqueiaRegistro();
    }
}

// Builds the header rows, the tabs with the item grids, and the code fields with their lookups.
// Widgets are found again later by the names given here, such as in valida, eventFilter and
// mostraAutorizacao, so renaming one means changing those texts as well.
void Tfrmmov_manifesto_documento_fiscal::montaTela() {
    resize(1000, 680);
    QVBoxLayout* janela = layoutJanela();
    const auto valor = [](const char* nome, const QString& rotulo, const char* coluna) {
        return ui::edit(nome, rotulo, coluna, 100).comFormato({QStringLiteral(",0.00"), {}, {}});
    };
    auto* cab = new QVBoxLayout;
    cab->setSpacing(2);
    janela->insertLayout(2, cab);
    adicionaLinha(
        cab, {{ui::edit("edtserie", QStringLiteral("Série"), "SERIE", 50),
               ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 85)
                   .comFormato({{}, {}, QStringLiteral("##/##/####")}),
               ui::edit("edthora", QStringLiteral("Hora"), "HORA", 50).maximo(5),
               ui::combo("cbmodalidade_transporte", QStringLiteral("Modalidade"),
                         "MODALIDADE_TRANSPORTE", 110,
                         {QStringLiteral("Aéreo"), QStringLiteral("Aquaviário"),
                          QStringLiteral("Ferroviário"), QStringLiteral("Rodoviário")}),
               ui::combo("cbforma_emissao", QStringLiteral("Forma Emissão"), "FORMA_EMISSAO", 110,
                         {QStringLiteral("Contingência"), QStringLiteral("Normal")}),
               ui::combo("cbtipo_documento", QStringLiteral("Doc."), "TIPO_DOCUMENTO", 60,
                         {QStringLiteral("CTe"), QStringLiteral("NFe")}),
               ui::edit("edtstatus", QStringLiteral("Status"), "STATUS", 140).negrito()},
              {}});
    adicionaLinha(
        cab,
        {{ui::edit("edttransportadora", QStringLiteral("Transportadora"), "TRANSPORTADORA", 70),
          ui::edit("edtnome_transportadora",
                   QStringLiteral("Razão Social / Nome da Transportadora"), "NOME_TRANSPORTADORA",
                   300),
          ui::edit("edtrota", QStringLiteral("Rota"), "ROTA", 60),
          ui::edit("edtdescricao_rota", QStringLiteral("Descrição da Rota"), "DESCRICAO_ROTA",
                   220)},
         {QStringLiteral("edttransportadora"), QStringLiteral("edtrota")}});
    adicionaLinha(
        cab,
        {{ui::edit("edtveiculo_tracao", QStringLiteral("Veículo Tração"), "VEICULO_TRACAO", 60),
          ui::edit("edtnome_veiculo_tracao", QStringLiteral("Descrição do Veículo Tracionado"),
                   "NOME_VEICULO_TRACAO", 170),
          ui::edit("edtveiculo_reboque_01", QStringLiteral("Reboque 01"), "VEICULO_REBOQUE_01", 60),
          ui::edit("edtnome_veiculo_reboque_01", QStringLiteral("Descrição do Primeiro Reboque"),
                   "NOME_VEICULO_REBOQUE_01", 170),
          ui::edit("edtveiculo_reboque_02", QStringLiteral("Reboque 02"), "VEICULO_REBOQUE_02", 60),
          ui::edit("edtnome_veiculo_reboque_02", QStringLiteral("Descrição do Segundo Reboque"),
                   "NOME_VEICULO_REBOQUE_02", 170)},
         {QStringLiteral("edtveiculo_tracao"), QStringLiteral("edtveiculo_reboque_01"),
          QStringLiteral("edtveiculo_reboque_02")}});
    // The 27 Brazilian federation units plus EX, the fiscal code for abroad, in alphabetical
    // order.
    QStringList ufs{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("EX"), QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"),
        QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"),
        QStringLiteral("RN"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"),
        QStringLiteral("SC"), QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    adicionaLinha(
        cab,
        {{ui::edit("edttomador", QStringLiteral("Tomador"), "TOMADOR", 70),
          ui::edit("edtnome_tomador", QStringLiteral("Razão Social / Nome do Tomador"),
                   "NOME_TOMADOR", 260),
          ui::combo("cbunidade_medida_carga", QStringLiteral("UN Peso Carga"),
                    "UNIDADE_MEDIDA_CARGA", 70, {QStringLiteral("KG"), QStringLiteral("TON")}),
          valor("edtpeso_total_mercadoria", QStringLiteral("Peso Carga"), "PESO_TOTAL_MERCADORIA"),
          valor("edtvalor_total_mercadoria", QStringLiteral("Valor Carga"),
                "VALOR_TOTAL_MERCADORIA"),
          ui::combo("cbuf_final_descarregamento", QStringLiteral("UF Final Descarga"),
                    "UF_FINAL_DESCARREGAMENTO", 60, ufs)},
         {QStringLiteral("edttomador")}});
    exibicoes_movimento(*this,
                        {"edtserie", "edtstatus", "edtnome_transportadora", "edtdescricao_rota",
                         "edtnome_veiculo_tracao", "edtnome_veiculo_reboque_01",
                         "edtnome_veiculo_reboque_02", "edtnome_tomador"});
    if (auto* status = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtstatus")))) {
        status->setAlignment(Qt::AlignRight);
    }
    // textEdited fires for the user's typing and not when code sets the text. So valor_digitado_
    // records that the cargo value was entered by hand, and filling the field from the dataset
    // does not raise it.
    if (auto* e = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtvalor_total_mercadoria")))) {
        connect(e, &QLineEdit::textEdited, this, [this] { valor_digitado_ = true; });
    }

    QTabWidget* abas = montaAbas(
        QStringLiteral("pgitens"),
        {{QStringLiteral("tsdocumentos"), QStringLiteral("Documentos ")},
         {QStringLiteral("tscondutores"), QStringLiteral("Condutores")},
         {QStringLiteral("tscidades"), QStringLiteral("Carregamento (Cidades) ")},
         {QStringLiteral("tsseguro"), QStringLiteral(" Seguro ")},
         {QStringLiteral("tsobservacoes"), QStringLiteral("Observações ")},
         {QStringLiteral("tsautorizacao"), QStringLiteral("Dados de Autorização do MDF-e")}});
    // The tabs take the place the first grid has in the window. This must come before the grids
    // move to their pages: once grid 0 has left this layout, indexOf would return -1 and the tabs
    // would land at the end.
    janela->insertWidget(janela->indexOf(tabela(0)), abas);
    // Inside the lambda the plain name would mean the lambda variable itself, hence this->. The
    // cast relies on each tab page having a QVBoxLayout.
    const auto pagina = [this](AbaMdfe a) {
        return static_cast<QVBoxLayout*>(this->pagina(a)->layout());
    };
    // Moves each item grid from the window into its page; adding a widget to another layout takes
    // it out of the old one. The numbers are the detail indexes of the declaration.
    for (const auto& [aba, grade] :
         {std::pair{AbaMdfe::Documentos, 0}, {AbaMdfe::Condutores, 1}, {AbaMdfe::Cidades, 2}}) {
        pagina(aba)->addWidget(tabela(static_cast<std::size_t>(grade)));
    }
    formulario().adiciona(
        ui::edit("edtnumero_ciot", QStringLiteral("Número CIOT"), "NUMERO_CIOT", 120).maximo(12),
        pagina(AbaMdfe::Documentos));
    adicionaLinha(
        pagina(AbaMdfe::Seguro),
        {{ui::combo("cbtipo_responsavel_seguro", QStringLiteral("Responsável"),
                    "TIPO_RESPONSAVEL_SEGURO", 150,
                    {QStringLiteral("Emitente do MDF-e"), QStringLiteral("Contratante")}),
          ui::edit("edtseguradora", QStringLiteral("Seguradora"), "SEGURADORA", 70),
          ui::edit("edtnome_seguradora", QStringLiteral("Razão Social / Nome da Seguradora"),
                   "NOME_SEGURADORA", 260),
          ui::edit("edtnumero_apolice", QStringLiteral("Número da Apólice"), "NUMERO_APOLICE", 150)
              .maximo(20)},
         {QStringLiteral("edtseguradora")}});
    adicionaLinha(
        pagina(AbaMdfe::Seguro),
        {{ui::edit("edtresponsavel", QStringLiteral("Responsável"), "RESPONSAVEL", 70),
          ui::edit("edtnome_responsavel", QStringLiteral("Razão Social / Nome do Responsável"),
                   "NOME_RESPONSAVEL", 260),
          ui::edit("edtnumero_averbacao", QStringLiteral("Número da Averbação"), "NUMERO_AVERBACAO",
                   250)
              .maximo(40)},
         {QStringLiteral("edtresponsavel")}});
    pagina(AbaMdfe::Seguro)->addStretch();
    formulario().adiciona(
        ui::memo("mmobservacao", QStringLiteral("Observações"), "OBSERVACAO", 700, 120)
            .maiusculas(),
        pagina(AbaMdfe::Observacoes));
    adicionaLinha(pagina(AbaMdfe::Autorizacao),
                  {{ui::edit("edtnumero_lote", QStringLiteral("Lote"), "NUMERO_LOTE", 70),
                    ui::edit("edtprotocolo_envio", QStringLiteral("Protocolo de Autorização"),
                             "PROTOCOLO_ENVIO", 150),
                    ui::edit("edtprotocolo_cancelamento", QStringLiteral("Protocolo Cancelamento"),
                             "PROTOCOLO_CANCELAMENTO", 150)},
                   {}});
    // Has no dataset column of its own: mostraAutorizacao writes its text, cut from
    // IDENTIFICACAO_ARQUIVO_XML, and must run again whenever the header or its status changes.
    exibicao(pagina(AbaMdfe::Autorizacao), "edtchave_acesso", QStringLiteral("Chave de Acesso"),
             360);
    formulario().adiciona(
        ui::edit("edtmotivo_cancelamento", QStringLiteral("Motivo do Cancelamento"),
                 "MOTIVO_CANCELAMENTO", 600),
        pagina(AbaMdfe::Autorizacao));
    pagina(AbaMdfe::Autorizacao)->addStretch();
    exibicoes_movimento(
        *this, {"edtnome_seguradora", "edtnome_responsavel", "edtnumero_lote", "edtprotocolo_envio",
                "edtprotocolo_cancelamento", "edtmotivo_cancelamento"});

    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    layoutBotoes()->insertWidget(2, btnexcluir_);
    connect(btnexcluir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnexcluirClick(); }); });

    // These are the fields eventFilter acts on: the date and the weight when focus enters, the
    // CIOT when Enter is pressed. A field handled there but not listed here would not send its
    // events to this window on account of this loop.
    for (const char* nome : {"edtemissao", "edtpeso_total_mercadoria", "edtnumero_ciot"}) {
        if (QWidget* w = campo(QString::fromLatin1(nome))) {
            w->installEventFilter(this);
        }
    }
    liga_teclas_consulta_movimento(*this);
    // The condition is a function, not a value, so editing state and permission are read when a
    // code is used and not frozen at the time the window is built.
    codigos_ = new CodigosMdfe(
        this, cabecalho(), [this] { return emEdicao() && permite_gravar_tela; }, kTelaMdfe);
    codigos_->instala(codigos_mdfe());

    // The vehicles are the carrier's: its lookup is handed the carrier and the type wanted.
    const auto editavel = [this] { return emEdicao() && permite_gravar_tela; };
    for (int i = 0; i < 3; ++i) {
        const ColunasVeiculo& v = kVeiculosMdfe[i];
        const QString nome = QString::fromLatin1(v.nome);
        forms::Catalogo cat;
        cat.tela_consulta = QStringLiteral("frmcons_veiculo_transportadora");
        cat.pelo_campo = true;
        cat.branco_nulo = true;
        cat.semente = [] { return QString(); };
        // The lookup gets its carrier and vehicle type through shared variables, set just before
        // it opens. The type is captured as a pointer, which stays valid because it points to a
        // literal of kVeiculosMdfe.
        cat.antes_consulta = [this, tipo = v.tipo] {
            cliente_selecionado = transportadoraMdfe();
            filtro_relatorio = QString::fromUtf8(tipo);
            mostra_botao_novo_consulta = true;
        };
        // Puts the shared variables back, so that the next lookup opened from elsewhere does not
        // inherit this carrier, this type or the "new" button. If the user asked for a new
        // vehicle, the request flag is cleared before the registration opens, so that it is
        // answered once.
        cat.depois_consulta = [this] {
            cliente_selecionado = 0;
            filtro_relatorio.clear();
            mostra_botao_novo_consulta = false;
            titulo_tela_atual = windowTitle();
            if (novo_registro_consulta) {
                novo_registro_consulta = false;
                pessoa::abre_veiculos_transportadora(transportadoraMdfe(), this);
            }
        };
        // A vehicle is the carrier's: it is registered on the carrier's own record.
        cat.cadastro_proprio = [this] { pessoa::abre_veiculos_transportadora(transportadoraMdfe(), this); };
        // The slot number is captured by value, since the loop variable is gone by the time a
        // vehicle is chosen. The flag digitado tells a typed code from one picked in the lookup.
        cat.aplica = [this, i](const db::Value& codigo, bool digitado) {
            veiculoEscolhido(i, codigo, digitado);
        };
        veiculos_[i] = new forms::CampoCodigo(
            this, qobject_cast<QLineEdit*>(campo(QStringLiteral("edt") + nome)),
            findChild<QToolButton*>(QStringLiteral("sb") + nome), cabecalho(), v.codigo, "",
            std::move(cat), editavel);
    }
}

// Returns 0 when no carrier is chosen. It is called at the moment a lookup or registration opens,
// so a carrier changed in the meantime is taken into account.
int Tfrmmov_manifesto_documento_fiscal::transportadoraMdfe() {
    const db::Field& t = cabecalho().fieldByName("TRANSPORTADORA");
    return t.isNull() ? 0 : t.asInteger();
}

// Hooks the header's events. Handlers found on the dataset and on the provider are kept and called
// first, because they belong to the base window and replacing them outright would drop its work.
void Tfrmmov_manifesto_documento_fiscal::ligaDados() {
    db::ClientDataSet& c = cabecalho();
    const auto liga = [this] {
        db::ClientDataSet& c = cabecalho();
        c.fieldByName("TIPO_DOCUMENTO").onChange = [this](db::Field&) { mostraColunasDocumento(); };
    };
    // Each opening may bring another manifest, so the sums and the mark of a typed value left by
    // the previous one are dropped, and the columns and the authorisation tab are set for the new
    // row.
    c.afterOpen = [this, liga, antes = c.afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        liga();
        somas_.clear();
        valor_digitado_ = false;
        mostraColunasDocumento();
        mostraAutorizacao();
    };
    // The header may already be open when the handler above is set, and afterOpen would then not
    // fire for it; the type field is hooked here for that case.
    if (c.active()) {
        liga();
    }
    // The family numbers a new manifest first: its key's code is judged with that number.
    db::Provider& p = dynamic_cast<forms::RegistroMovimento&>(registro()).provedorCabecalho();
    // Holds only the earlier handler and no pointer to the window. The cast above it throws
    // std::bad_cast if the record is not a RegistroMovimento, so a wrong record type shows up when
    // the window is built and not at the first save.
    p.beforeUpdateRecord = [antes = p.beforeUpdateRecord](db::Provider& prov, db::DeltaRecord& delta,
                                                          db::UpdateKind tipo, bool& aplicado) {
        if (antes) {
            antes(prov, delta, tipo, aplicado);
        }
        fiscal::confirma_codigo_numerico(delta);
    };
}

// Shows the series and number columns of one document type and hides those of the other. Any value
// other than "NFe", and also a closed or empty header, gives the CT-e columns, which matches the
// "CTe" that novoRegistro puts in a new manifest.
void Tfrmmov_manifesto_documento_fiscal::mostraColunasDocumento() {
    db::ClientDataSet& c = cabecalho();
    // A row under insertion may not be counted yet, so Insert is accepted even if the dataset says
    // it is empty. The active test comes first so that the field is not read on a closed dataset.
    const bool nfe =
        c.active() && (!c.isEmpty() || c.state() == db::ClientDataSet::State::Insert) &&
        texto_campo_transporte(c.fieldByName("TIPO_DOCUMENTO")) == QLatin1String("NFe");
    QTableView* t = tabela(0);
    t->setColumnHidden(ColDocSerieNfe, !nfe);
    t->setColumnHidden(ColDocNumeroNfe, !nfe);
    t->setColumnHidden(ColDocSerieCte, nfe);
    t->setColumnHidden(ColDocNumeroCte, nfe);
}

// Three outcomes by status: authorised or closed shows the tab without the cancellation fields,
// cancelled shows the tab with them, and anything else, such as "MDFE Pendente", hides the tab and
// blanks the key.
void Tfrmmov_manifesto_documento_fiscal::mostraAutorizacao() {
    db::ClientDataSet& c = cabecalho();
    const QString status =
        c.active() && !c.isEmpty() ? texto_campo_transporte(c.fieldByName("STATUS")) : QString();
    const bool autorizado =
        status == QLatin1String("MDFE Autorizado") || status == QLatin1String("MDFE Encerrado");
    const bool cancelado = status == QLatin1String("MDFE Cancelado");
    mostraAba(AbaMdfe::Autorizacao, autorizado || cancelado);
    // The stored identification starts with the access key, so its first 44 characters are shown
    // and the rest is left out. The blank in the other case keeps the key of the previous manifest
    // from staying on screen.
    if (auto* chave = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtchave_acesso")))) {
        chave->setText(
            autorizado || cancelado
                ? texto_campo_transporte(c.fieldByName("IDENTIFICACAO_ARQUIVO_XML")).left(44)
                : QString());
    }
    for (const char* nome : {"edtprotocolo_cancelamento", "edtmotivo_cancelamento"}) {
        if (QWidget* w = campo(QString::fromLatin1(nome))) {
            w->setVisible(cancelado);
        }
        // The label is a separate widget and must be hidden with its field, or the caption would
        // stay over an empty space.
        if (QLabel* l = rotulo(QString::fromLatin1(nome))) {
            l->setVisible(cancelado);
        }
    }
}

// Both chaveInicial and proximo_numero read serie_, so a series changed in the company's record
// while the window stays open takes effect from the next manifest on.
void Tfrmmov_manifesto_documento_fiscal::antesLimpar() {
    // A new manifest goes under the company's MDF-e series as it stands now.
    serie_ = (QStringLiteral("0") + coluna_empresa_transporte("SERIE_MDFE")).toInt();
    somas_.clear();
    valor_digitado_ = false;
    selecionaAba(AbaMdfe::Documentos);
}

// Fills the defaults of a new manifest. The number must already be in the row, since the numeric
// code of the access key is drawn from it; at the save the handler set in ligaDados checks that
// code again.
void Tfrmmov_manifesto_documento_fiscal::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    const QDateTime agora = QDateTime::currentDateTime();
    c.fieldByName("CODIGO_NUMERICO").setValue(fiscal::CodigoNumericoAleatorio(c.fieldByName("NUMERO").asInteger()));
    c.fieldByName("STATUS").setValue(kPendenteMdfe);
    // Date and time live in separate columns, so the date is stored at midnight. The hour keeps
    // its first five characters: 14:05:33 becomes "14:05", which fits the limit of edthora.
    c.fieldByName("EMISSAO").setValue(QDateTime(agora.date(), QTime(0, 0)));
    c.fieldByName("HORA").setValue(agora.time().toString(QStringLiteral("HH:mm:ss")).left(5));
    c.fieldByName("FORMA_EMISSAO").setValue(QStringLiteral("Normal"));
    c.fieldByName("TIPO_DOCUMENTO").setValue(QStringLiteral("CTe"));
    c.fieldByName("MODALIDADE_TRANSPORTE").setValue(QStringLiteral("Rodoviário"));
    // The carrier by default: the company itself as a registered person.
    db::Statement st(dm->Firebird,
                     "SELECT FIRST 1 CADASTRO FROM CAD_PESSOA WHERE CNPJ_CPF = :CNPJ_CPF "
                     "ORDER BY CADASTRO");
    st.param("CNPJ_CPF") = coluna_empresa_transporte("CNPJ_CPF");
    st.execute();
    const db::Value transportadora = st.next() ? db::Value(st.field(0)) : db::Value();
    st.close();
    // With no person found, the carrier is left for the user to fill. The company's CNPJ is tested
    // too because a blank one could match a person registered without a document.
    if (transportadora.isNull() || coluna_empresa_transporte("CNPJ_CPF").isEmpty()) {
        c.fieldByName("TRANSPORTADORA").clear();
        c.fieldByName("NOME_TRANSPORTADORA").clear();
    } else {
        // Goes through the same code entry the user would use, so the carrier's joined columns
        // have a chance to follow the code instead of being written here one by one.
        codigos_->aplicaPadrao(QStringLiteral("transportadora"), transportadora);
    }
    mostraColunasDocumento();
    mostraAutorizacao();
}

// Applies a vehicle code to one slot, whether typed or picked. It takes the lock before touching
// the row, reads the vehicle under the current carrier, and then either copies all its columns or
// clears them all. The codes of a blank field, an unknown vehicle and a vehicle of the wrong type
// end in the same cleared slot.
void Tfrmmov_manifesto_documento_fiscal::veiculoEscolhido(int reboque, const db::Value& codigo,
                                                          bool digitado) {
    bloqueia_registro();
    const ColunasVeiculo& v = kVeiculosMdfe[reboque];
    db::ClientDataSet& c = cabecalho();
    const db::Field& t = c.fieldByName("TRANSPORTADORA");
    forms::LinhaCodigo l;
    // Without a code or without a carrier there is nothing to search; the row stays empty and the
    // slot is cleared below.
    if (!codigo.isNull() && !t.isNull()) {
        l = forms::le_linha_codigo(kSqlVeiculoMdfe,
                                   {{"TRANSPORTADORA", t.value()}, {"CODIGO_INTERNO", codigo}});
    }
    edita_mdfe(c);
    // The owner's columns belong to the tractor, slot 0, and are written or cleared only when it
    // came from the lookup. For a trailer or a typed code they are left untouched.
    const bool tracao_consultada = reboque == 0 && !digitado;
    const auto limpa = [&] {
        for (const char* coluna :
             {v.codigo, v.descricao, v.placa, v.estado, v.tara, v.capacidade}) {
            if (coluna) {
                c.fieldByName(coluna).clear();
            }
        }
        if (tracao_consultada) {
            for (const auto& par : kProprietarioMdfe) {
                c.fieldByName(par[0]).clear();
            }
        }
    };
    if (l.empty()) {
        limpa();
        return;
    }
    const QString tipo = forms::coluna_linha(l, "TIPO").trimmed();
    // The lookup filters by type but a typed code does not pass through it, so the type is checked
    // here for both. Example: typing the code of a "Reboque" in the tractor's field shows the
    // message and clears that slot.
    if (tipo != QString::fromUtf8(v.tipo)) {
        mostra_mensagem(QStringLiteral("O Veículo Selecionado é do Tipo ") + tipo +
                        QStringLiteral(". Verifique..."));
        limpa();
        return;
    }
    const auto poe = [&](const char* coluna, const char* origem) {
        poe_valor_cortado(c.fieldByName(coluna), l[QString::fromLatin1(origem)]);
    };
    poe(v.codigo, "CODIGO_INTERNO");
    poe(v.descricao, "NOME_VEICULO");
    poe(v.placa, "PLACA");
    poe(v.estado, "ESTADO_PLACA");
    poe(v.tara, "TARA");
    if (v.capacidade) {
        poe(v.capacidade, "CAPACIDADE_KG");
    }
    if (tracao_consultada) {
        for (const auto& par : kProprietarioMdfe) {
            poe(par[0], par[1]);
        }
    }
}

// Handles the watched fields and then passes the event on to the base window, except for the Enter
// it consumes on the CIOT. The focus actions run only while the manifest is being edited, so
// merely viewing one does not alter its date.
bool Tfrmmov_manifesto_documento_fiscal::eventFilter(QObject* alvo, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(alvo);
    if (w && evento->type() == QEvent::FocusIn && emEdicao()) {
        db::ClientDataSet& c = cabecalho();
        if (w == campo(QStringLiteral("edtemissao")) && c.active()) {
            // An issue date entered without a valid date proposes today.
            const db::Field& f = c.fieldByName("EMISSAO");
            if (f.isNull() || !f.asDate().isValid()) {
                edita_mdfe(c);
                c.fieldByName("EMISSAO").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
            }
        }
        if (auto* e = qobject_cast<QLineEdit*>(w);
            e && (w == campo(QStringLiteral("edtemissao")) ||
                  w == campo(QStringLiteral("edtpeso_total_mercadoria")))) {
            // The filter sees the event before the field itself does. Queued, the selection
            // happens after the field has dealt with the focus; made at once, it could be undone
            // by the cursor the field then places.
            QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    }
    if (w && evento->type() == QEvent::KeyPress && w == campo(QStringLiteral("edtnumero_ciot"))) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            k->modifiers() == Qt::NoModifier) {
            // The CIOT ends the documents: the drivers come next.
            selecionaAba(AbaMdfe::Condutores);
            // The tab is selected first so that the grid is visible when it receives the focus.
            // Returning true ends the key here, and the base window's filter does not act on it a
            // second time.
            tabela(1)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

// Stops a change before it starts, by Abort, when the manifest is authorised. The wider test is in
// valida, which at the save accepts only the pending and the generated status.
void Tfrmmov_manifesto_documento_fiscal::podeAlterar() {
    const QString status = texto_campo_transporte(cabecalho().fieldByName("STATUS"));
    if (status == QLatin1String("MDFE Autorizado")) {
        mostra_mensagem(QStringLiteral("O Manifesto se encontra ") + status +
                        QStringLiteral(". Impossível Alterar o Registro"));
        throw Abort();
    }
}

// Checks in a fixed order and stops at the first failure, with the focus on the field at fault and
// an Abort that cancels the save. Returning normally means the save may go on.
void Tfrmmov_manifesto_documento_fiscal::valida() {
    db::ClientDataSet& c = cabecalho();
    // Never returns: the Abort leaves valida, so each check below can count on the ones before it
    // having passed.
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    // Turns a null, zero or negative code into blank text, so that verifica_campo_nao_informado
    // treats a 0 in the field as not filled in.
    const auto codigo = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() || f.asInteger() < 1 ? QString() : f.asString();
    };
    const QString status = texto_campo_transporte(c.fieldByName("STATUS"));
    if (status != kPendenteMdfe && status != kGeradoMdfe) {
        mostra_mensagem(QStringLiteral("Manifesto com Status \"") + status +
                        QStringLiteral("\". Impossível Alterar o Registro."));
        // The changes cannot be stored under this status, so they are dropped before the Abort and
        // do not stay pending in the window.
        forms::descarta_pendentes(c);
        para("edtnumero");
    }
    if (verifica_campo_nao_informado(codigo("TRANSPORTADORA"), QStringLiteral("Transportadora"))) {
        para("edttransportadora");
    }
    const db::Field& emissao = c.fieldByName("EMISSAO");
    if (emissao.isNull() || !emissao.asDate().isValid()) {
        mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        para("edtemissao");
    }
    if (verifica_campo_nao_informado(codigo("ROTA"), QStringLiteral("Rota"))) {
        para("edtrota");
    }
    if (verifica_campo_nao_informado(codigo("VEICULO_TRACAO"), QStringLiteral("Veículo Tração"))) {
        para("edtveiculo_tracao");
    }
    // The unit, the totals and the items are demanded only when the save comes with the focus on
    // btngravar. With the focus elsewhere the header checks above are enough, so a manifest whose
    // items are still being entered can be stored.
    if (!campo(QStringLiteral("btngravar"))->hasFocus()) {
        return;
    }
    if (verifica_campo_nao_informado(texto_campo_transporte(c.fieldByName("UNIDADE_MEDIDA_CARGA")),
                                     QStringLiteral("Unidade da Carga"))) {
        para("cbunidade_medida_carga");
    }
    // One requirement of the final save. An empty controle means that the fault lies in a grid,
    // not in a field, and then aba tells which tab to open.
    struct FaltaMdfe {
        bool falta;
        const char* mensagem;
        const char* controle;
        AbaMdfe aba;
    };
    // All conditions are evaluated while the array is built, but only the first one that fails, in
    // this order, is told. Zero and negative totals both count as missing; a list needs at least
    // one row with its key column filled, so blank rows do not satisfy it.
    const FaltaMdfe faltas[] = {
        {valor_campo_transporte(c.fieldByName("PESO_TOTAL_MERCADORIA")) <= 0,
         "Peso Total das Mercadorias não Informado. Verifique...", "edtpeso_total_mercadoria",
         AbaMdfe::Documentos},
        {valor_campo_transporte(c.fieldByName("VALOR_TOTAL_MERCADORIA")) <= 0,
         "Valor Total das Mercadorias não Informado. Verifique...", "edtvalor_total_mercadoria",
         AbaMdfe::Documentos},
        {linhasInformadas(0, "IDENTIFICACAO_ARQUIVO_XML") == 0,
         "Documentos Fiscais do Manifesto não Informado ou Inválido. Verifique...", "",
         AbaMdfe::Documentos},
        {linhasInformadas(1, "CONDUTOR") == 0,
         "Condutores do Manifesto não Informado ou Inválido. Verifique...", "",
         AbaMdfe::Condutores},
        {linhasInformadas(2, "CIDADE") == 0,
         "Cidades de Carregamento não Informado ou Inválido. Verifique...", "", AbaMdfe::Cidades},
    };
    for (const FaltaMdfe& f : faltas) {
        if (!f.falta) {
            continue;
        }
        mostra_mensagem(QString::fromUtf8(f.mensagem));
        if (*f.controle) {
            para(f.controle);
        }
        selecionaAba(f.aba);
        // Translates the tab to its grid: drivers 1, cities 2, anything else the documents at 0. A
        // new entry for another grid needs its case here.
        const std::size_t grade = f.aba == AbaMdfe::Condutores ? 1
                                  : f.aba == AbaMdfe::Cidades  ? 2
                                                               : 0;
        tabela(grade)->setFocus(Qt::OtherFocusReason);
        throw Abort();
    }
}

void Tfrmmov_manifesto_documento_fiscal::aposGravar() {
    // Only a manifest stored is offered its file; the status is the one just stored.
    somas_.clear();
    const QString status = texto_campo_transporte(cabecalho().fieldByName("STATUS"));
    // Since valida lets through only two statuses, one that is not pending means the XML was
    // generated before, and the question then speaks of doing it again.
    const QString pergunta =
        status != kPendenteMdfe
            ? QStringLiteral(
                  "O Manifesto já se Encontra com o Arquivo XML Gerado. Desejas Gerar "
                  "o Arquivo XML Novamente ?")
            : QStringLiteral("Desejas Gerar o Arquivo XML do Manifesto ?");
    if (!mostra_confirmacao(pergunta)) {
        return;
    }
    // The manifest is already stored at this point, so a failure in the XML is shown to the user
    // and kept from leaving this method, where it could be taken for a failure of the save.
    try {
        gera_arquivo_xml(empresa_atual, serie_, registro().numero());
    } catch (const Abort&) {
        // Told already by the write.
    } catch (const db::Error& e) {
        mostra_erro(e);
    } catch (const std::exception& e) {
        mostra_erro(QString::fromUtf8(e.what()));
    }
}

// Deletes a stored manifest that is still pending. The sequence is: read it again, judge its
// status, ask the user, lock, delete and save, and finally clear the window.
void Tfrmmov_manifesto_documento_fiscal::btnexcluirClick() {
    const int n = registro().numero();
    // The tests run from left to right, so the record is reopened only with a valid number and a
    // stored manifest. Reopening reads the row as it is in the database now; the status below is
    // then the current one, not the one shown since the window loaded it.
    if (n < 1 || registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado ||
        !registro().abre({db::Value(empresa_atual), db::Value(serie_), db::Value(n)})) {
        mostra_aviso_exclusao_invalida(QStringLiteral("Manifesto"));
        btnlimparClick();
        return;
    }
    mostraGravado();
    const QString status = texto_campo_transporte(cabecalho().fieldByName("STATUS"));
    // Stricter than the save: "MDFE Gerado" can still be changed, but it cannot be deleted.
    if (status != kPendenteMdfe) {
        mostra_mensagem(QStringLiteral("Não é possível excluir MDF-e com o status \"") + status +
                        QStringLiteral("\""));
        return;
    }
    if (!mostra_confirmacao(QStringLiteral("Desejas realmente excluir este MDF-e?"))) {
        return;
    }
    // The items go with the header through the table's trigger, in the same save.
    registro().bloqueia();
    registro().libera();
    cabecalho().deleteRecord();
    // deleteRecord acts on the dataset in memory; this save is what carries the deletion to the
    // database.
    registro().grava();
    btnlimparClick();
}

// The caller owns the window through the returned pointer. The signature is the one registerScreen
// takes, which is why the concrete class is hidden behind QDialog.
std::unique_ptr<QDialog> cria_tela_manifesto_documento_fiscal(QWidget* pai) {
    return std::make_unique<Tfrmmov_manifesto_documento_fiscal>(pai);
}

// Has to run before the window can be opened by its name, the same kTelaMdfe that the constructor
// sets as the object name.
void registra_tela_manifesto_documento_fiscal() {
    registerScreen(kTelaMdfe, kTituloMdfe, cria_tela_manifesto_documento_fiscal);
}

}  // namespace zx::transporte
