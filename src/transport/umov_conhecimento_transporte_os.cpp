#include "transport/umov_conhecimento_transporte_os.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/codigos_cabecalho.h"
#include "forms/movimento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/ui/abort.h"
#include "sales/dados_cliente_nfe.h"
#include "transport/gera_xml_cte_os.h"
#include "transport/rotinas_transporte.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace zx::transporte {
namespace {

const QString kTelaCteOs = QStringLiteral("frmmov_conhecimento_transporte_os");
const QString kTituloCteOs = QStringLiteral("Emissão do CT-e OS");
const QString kPendenteCteOs = QStringLiteral("CTE Pendente");

// The route and both cities shown by name beside their codes, never written.
const char* const kSqlCabecalhoCteOs = R"sql(SELECT C.*, R.DESCRICAO AS DESCRICAO_ROTA,
       CI.NOME AS CIDADE_INICIO_NOME, CI.ESTADO AS ESTADO_INICIO,
       CT.NOME AS CIDADE_TERMINO_NOME, CT.ESTADO AS ESTADO_TERMINO
  FROM MOV_CTE_OS C
  LEFT JOIN CAD_ROTA R ON R.CADASTRO = C.ROTA
  LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = C.CIDADE_INICIO
  LEFT JOIN CAD_CIDADE CT ON CT.CADASTRO = C.CIDADE_TERMINO
 WHERE C.EMPRESA = :EMPRESA AND C.SERIE = :SERIE AND C.NUMERO = :NUMERO)sql";

// The service's value columns that make up TOTAL; FRETE_PESO is shown but never added.
const char* const kValoresCteOs[] = {"FRETE_VALOR", "VALOR_SEC_CAD", "VALOR_SEGURO",
                                     "VALOR_OUTROS"};

Tfrmmov_conhecimento_transporte_os& janelaCteOs(forms::CodigosCabecalho& b) {
    return *static_cast<Tfrmmov_conhecimento_transporte_os*>(b.janela());
}

// The header's codes: typed (through the field), F4 or the button beside it (the lookup), F3 the
// registration; reading the taker or the route takes the stored record's lock again.
const std::vector<forms::MembroCodigo>& codigos_cte_os() {
    static const std::vector<forms::MembroCodigo> membros = [] {
        using forms::MembroCodigo;
        std::vector<MembroCodigo> l;
        MembroCodigo m = MembroCodigo::de("natureza_operacao", "NATUREZA_OPERACAO", "");
        m.largura_texto = 8;
        m.semente = "DESCRICAO_NATUREZA_OPERACAO";
        m.consulta = "frmcons_natureza_operacao";
        m.cadastro = "frmcad_natureza_operacao";
        m.proprio = [](forms::CodigosCabecalho& b, const db::Value& codigo, bool) {
            janelaCteOs(b).naturezaEscolhida(codigo.isNull() ? QString() : codigo.asString());
        };
        l.push_back(m);

        m = MembroCodigo::de(
            "tributo_icms", "TRIBUTO_ICMS",
            "SELECT CADASTRO, DESCRICAO FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = :CADASTRO");
        m.largura_texto = 3;
        m.semente = "DESCRICAO_TRIBUTO_ICMS";
        m.consulta = "frmcons_tributo_icms";
        m.cadastro = "frmcad_tributo_icms";
        m.preenche = {{"DESCRICAO_TRIBUTO_ICMS", "DESCRICAO"}};
        l.push_back(m);

        m = MembroCodigo::de("tomador", "TOMADOR", "");
        m.semente = "NOME_TOMADOR";
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        m.papeis = forms::Clientes;
        m.proprio = [](forms::CodigosCabecalho& b, const db::Value& codigo, bool digitado) {
            janelaCteOs(b).tomadorEscolhido(codigo.isNull() ? 0 : codigo.asInteger(), digitado);
        };
        l.push_back(m);

        m = MembroCodigo::de("seguradora", "SEGURADORA",
                             "SELECT CADASTRO, NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        m.semente = "NOME_SEGURADORA";
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        m.papeis = forms::Clientes | forms::Fornecedores;
        m.preenche = {{"NOME_SEGURADORA", "NOME"}};
        l.push_back(m);

        m = MembroCodigo::de("rota", "ROTA",
                             "SELECT CADASTRO, DESCRICAO FROM CAD_ROTA WHERE CADASTRO = :CADASTRO");
        m.semente = "DESCRICAO_ROTA";
        m.consulta = "frmcons_rota";
        m.cadastro = "frmcad_rota";
        m.preenche = {{"DESCRICAO_ROTA", "DESCRICAO"}};
        m.trava = true;
        l.push_back(m);

        for (const auto& [nome, campo, cidade, estado] :
             {std::tuple{"cidade_inicio", "CIDADE_INICIO", "CIDADE_INICIO_NOME", "ESTADO_INICIO"},
              std::tuple{"cidade_termino", "CIDADE_TERMINO", "CIDADE_TERMINO_NOME",
                         "ESTADO_TERMINO"}}) {
            m = MembroCodigo::de(
                nome, campo,
                "SELECT CADASTRO, NOME, ESTADO FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO");
            m.semente = cidade;
            m.consulta = "frmcons_cidade";
            m.cadastro = "frmcad_cidade";
            m.preenche = {{cidade, "NOME"}, {estado, "ESTADO"}};
            l.push_back(m);
        }
        return l;
    }();
    return membros;
}

class CodigosCteOs : public forms::CodigosCabecalho {
public:
    using forms::CodigosCabecalho::CodigosCabecalho;

protected:
    void trava() override { static_cast<forms::JanelaMovimento*>(janela_)->bloqueiaRegistro(); }
};

}  // namespace

forms::DeclaracaoJanelaMovimento Tfrmmov_conhecimento_transporte_os::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaCteOs;
    d.registro.tabela = "MOV_CTE_OS";
    d.registro.chave = {"EMPRESA", "SERIE", "NUMERO"};
    d.registro.sql_cabecalho = kSqlCabecalhoCteOs;
    d.registro.tabela_historico = "MOV_CONHECIMENTO_TRANSPORTE_OS";
    d.titulo = kTituloCteOs;
    d.item = QStringLiteral("Nº do Conhecimento de Transporte");
    d.pergunta_inclusao = pergunta_inclusao_conhecimento();
    d.pergunta_alteracao = pergunta_alteracao_conhecimento();
    return d;
}

Tfrmmov_conhecimento_transporte_os::Tfrmmov_conhecimento_transporte_os(QWidget* pai)
    : forms::JanelaMovimento(declara(), pai) {
    setObjectName(kTelaCteOs);
    carrega_dados_sessao();
    montaTela();
}

Tfrmmov_conhecimento_transporte_os::~Tfrmmov_conhecimento_transporte_os() {
    // The family's closing still works the dataset: none of this window's handlers may run then.
    cabecalho().beforePost = nullptr;
    cabecalho().afterOpen = nullptr;
}

QWidget* Tfrmmov_conhecimento_transporte_os::primeiroCampo() const {
    return campo(QStringLiteral("edttomador"));
}

std::vector<db::Value> Tfrmmov_conhecimento_transporte_os::chaveInicial() const {
    return {db::Value(empresa_atual), db::Value(serie_documento_transporte())};
}

void Tfrmmov_conhecimento_transporte_os::montaTela() {
    resize(1000, 640);
    QVBoxLayout* janela = layoutJanela();
    const auto valor = [](const char* nome, const QString& rotulo, const char* coluna) {
        return ui::edit(nome, rotulo, coluna, 90).comFormato({QStringLiteral(",0.00"), {}, {}});
    };
    auto* cab = new QVBoxLayout;
    cab->setSpacing(2);
    janela->insertLayout(2, cab);
    adicionaLinha(
        cab,
        {{ui::edit("edtserie", QStringLiteral("Série"), "SERIE", 50),
          ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 85)
              .comFormato({{}, {}, QStringLiteral("##/##/####")}),
          ui::edit("edthora", QStringLiteral("Hora"), "HORA", 50),
          ui::edit("edtstatus", QStringLiteral("Status"), "STATUS", 130).negrito(),
          ui::combo(
              "cbfinalidade_emissao_nfe", QStringLiteral("Finalidade CT-e"), "TIPO_CTE", 190,
              {QStringLiteral("CT-e Normal"), QStringLiteral("CT-e Complementar"),
               QStringLiteral("CT-e Anulação de Valores"), QStringLiteral("CT-e Substituto")}),
          ui::combo("cbforma_emissao_nfe", QStringLiteral("Forma Emissão CT-e"),
                    "FORMA_EMISSAO_CTE", 110,
                    {QStringLiteral("Normal"), QStringLiteral("Contingência")}),
          ui::combo(
              "cbtipo_servico_cte", QStringLiteral("Tipo Serviço CT-e"), "TIPO_SERVICO_CTE", 170,
              {QStringLiteral("Transporte de Pessoas"), QStringLiteral("Transporte de Valores"),
               QStringLiteral("Excesso de Bagagem")})},
         {}});
    adicionaLinha(
        cab,
        {{ui::edit("edtnatureza_operacao", QStringLiteral("Natureza"), "NATUREZA_OPERACAO", 80)
              .comFormato({{}, {}, QStringLiteral("#.###.##")})
              .obrigatorio(),
          ui::edit("edtdescricao_natureza_operacao",
                   QStringLiteral("Descrição da Natureza de Operação"),
                   "DESCRICAO_NATUREZA_OPERACAO", 260),
          ui::edit("edttributo_icms", QStringLiteral("Tributo"), "TRIBUTO_ICMS", 50).obrigatorio().maximo(3),
          ui::edit("edtdescricao_tributo_icms", QStringLiteral("Descrição da Situação Tributária"),
                   "DESCRICAO_TRIBUTO_ICMS", 220),
          valor("edtaliquota_icms", QStringLiteral("% ICMS"), "ALIQUOTA_ICMS")},
         {QStringLiteral("edtnatureza_operacao"), QStringLiteral("edttributo_icms")}});
    adicionaLinha(cab,
                  {{ui::edit("edttomador", QStringLiteral("Tomador"), "TOMADOR", 70).obrigatorio(),
                    ui::edit("edtnome_tomador", QStringLiteral("Razão Social / Nome do Tomador"),
                             "NOME_TOMADOR", 300),
                    ui::edit("edtendereco_tomador", QStringLiteral("Endereço do Tomador"),
                             "ENDERECO_TOMADOR", 220),
                    ui::edit("edtnumero_endereco_tomador", QStringLiteral("Número"),
                             "NUMERO_ENDERECO_TOMADOR", 60)},
                   {QStringLiteral("edttomador")}});
    adicionaLinha(
        cab,
        {{ui::edit("edtbairro_tomador", QStringLiteral("Bairro do Tomador"), "BAIRRO_TOMADOR", 180),
          ui::edit("edtcnpj_cpf_tomador", QStringLiteral("CNPJ / CPF Tomador"), "CNPJ_CPF_TOMADOR",
                   130),
          ui::edit("edtie_rg_tomador", QStringLiteral("Insc.Estadual / RG Tom."), "IE_RG_TOMADOR",
                   120),
          ui::edit("edtfone_tomador", QStringLiteral("Fone Tomador"), "FONE_TOMADOR", 100),
          ui::edit("edtdescricao_servico", QStringLiteral("Descrição do Serviço"),
                   "DESCRICAO_SERVICO", 200)
              .maximo(30)},
         {}});
    adicionaLinha(
        cab,
        {{ui::edit("edtrota", QStringLiteral("Rota"), "ROTA", 60),
          ui::edit("edtdescricao_rota", QStringLiteral("Descrição da Rota"), "DESCRICAO_ROTA", 200),
          ui::edit("edtplaca", QStringLiteral("Placa"), "PLACA", 80).maiusculas().maximo(8),
          ui::edit("edtquantidade", QStringLiteral("Passageiros"), "QUANTIDADE", 70)},
         {QStringLiteral("edtrota")}});
    adicionaLinha(
        cab,
        {{ui::edit("edtcidade_inicio", QStringLiteral("Cidade (Início)"), "CIDADE_INICIO", 60),
          ui::edit("edtcidade_inicio_nome", QStringLiteral("Nome da Cidade"), "CIDADE_INICIO_NOME",
                   180),
          ui::edit("edtestado_inicio", QStringLiteral("Estado"), "ESTADO_INICIO", 30),
          ui::edit("edtcidade_termino", QStringLiteral("Cidade (Término)"), "CIDADE_TERMINO", 60),
          ui::edit("edtcidade_termino_nome", QStringLiteral("Nome da Cidade"),
                   "CIDADE_TERMINO_NOME", 180),
          ui::edit("edtestado_termino", QStringLiteral("Estado"), "ESTADO_TERMINO", 30)},
         {QStringLiteral("edtcidade_inicio"), QStringLiteral("edtcidade_termino")}});
    adicionaLinha(cab,
                  {{valor("edtfrete_peso", QStringLiteral("Frete Peso"), "FRETE_PESO"),
                    valor("edtfrete_valor", QStringLiteral("Frete Valor"), "FRETE_VALOR"),
                    valor("edtvalor_sec_cad", QStringLiteral("Valor Sec/Cad"), "VALOR_SEC_CAD"),
                    valor("edtvalor_seguro", QStringLiteral("Valor Seguro"), "VALOR_SEGURO"),
                    valor("edtvalor_outros", QStringLiteral("Valor Outros"), "VALOR_OUTROS"),
                    valor("edttotal", QStringLiteral("Total"), "TOTAL"),
                    valor("edtbase_icms", QStringLiteral("Base ICMS"), "BASE_ICMS"),
                    valor("edtvalor_icms", QStringLiteral("Valor ICMS"), "VALOR_ICMS")},
                   {}});
    exibicoes_movimento(
        *this, {"edtserie", "edtstatus", "edtdescricao_natureza_operacao",
                "edtdescricao_tributo_icms", "edtnome_tomador", "edtendereco_tomador",
                "edtnumero_endereco_tomador", "edtbairro_tomador", "edtcnpj_cpf_tomador",
                "edtie_rg_tomador", "edtfone_tomador", "edtdescricao_rota", "edtcidade_inicio_nome",
                "edtestado_inicio", "edtcidade_termino_nome", "edtestado_termino", "edttotal"});

    QTabWidget* abas =
        montaAbas(QStringLiteral("pgcabecalho"),
                  {{QStringLiteral("tsseguradora"), QStringLiteral("Informações da Seguradora")},
                   {QStringLiteral("tsobservacoes"), QStringLiteral(" &Observações ")}});
    janela->insertWidget(3, abas);
    const auto pagina = [this](const char* nome) {
        return static_cast<QVBoxLayout*>(findChild<QWidget*>(QString::fromLatin1(nome))->layout());
    };
    adicionaLinha(
        pagina("tsseguradora"),
        {{ui::edit("edtseguradora", QStringLiteral("Seguradora"), "SEGURADORA", 70),
          ui::edit("edtnome_seguradora", QStringLiteral("Razão Social / Nome da Seguradora"),
                   "NOME_SEGURADORA", 300),
          ui::combo("cbresponsavel_seguradora", QStringLiteral("Responsável"),
                    "RESPONSAVEL_SEGURADORA", 150,
                    {QStringLiteral("Emitente do CT-e"), QStringLiteral("Tomador de Serviço")}),
          ui::edit("edtnumero_apolice", QStringLiteral("Número da Apólice"), "NUMERO_APOLICE",
                   150)},
         {QStringLiteral("edtseguradora")}});
    pagina("tsseguradora")->addStretch();
    formulario().adiciona(ui::memo("mmobservacao_emissor", QStringLiteral("Observações"),
                                   "OBSERVACAO_EMISSOR", 600, 100),
                          pagina("tsobservacoes"));
    exibicoes_movimento(*this, {"edtnome_seguradora"});

    campo(QStringLiteral("edtemissao"))->installEventFilter(this);
    liga_teclas_consulta_movimento(*this);
    codigos_ = new CodigosCteOs(
        this, cabecalho(), [this] { return emEdicao() && permite_gravar_tela; }, kTelaCteOs);
    codigos_->instala(codigos_cte_os());
    ligaCampos();
}

void Tfrmmov_conhecimento_transporte_os::ligaCampos() {
    // Fields are made again at each opening: the handlers follow them.
    const auto liga = [this] {
        db::ClientDataSet& c = cabecalho();
        c.fieldByName("PLACA").onSetText = [this](db::Field& f, const QString& t) {
            placaDigitada(f, t);
        };
        for (const char* coluna : kValoresCteOs) {
            c.fieldByName(coluna).onChange = [this](db::Field&) { CalculaTotais(); };
        }
        c.fieldByName("ALIQUOTA_ICMS").onChange = [this](db::Field&) { CalculaTotais(); };
    };
    db::ClientDataSet& c = cabecalho();
    c.afterOpen = [liga, antes = c.afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        liga();
    };
    if (c.active()) {
        liga();
    }
    c.beforePost = [this, antes = c.beforePost](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        CalculaTotais();
    };
}

bool Tfrmmov_conhecimento_transporte_os::eventFilter(QObject* alvo, QEvent* evento) {
    // The emission date entered without a valid date proposes today.
    if (evento->type() == QEvent::FocusIn && alvo == campo(QStringLiteral("edtemissao")) &&
        emEdicao()) {
        db::ClientDataSet& c = cabecalho();
        if (c.active() &&
            (c.fieldByName("EMISSAO").isNull() || !c.fieldByName("EMISSAO").asDate().isValid())) {
            if (c.state() == db::ClientDataSet::State::Browse) {
                c.edit();
            }
            c.fieldByName("EMISSAO").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        }
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

void Tfrmmov_conhecimento_transporte_os::placaDigitada(db::Field& f, const QString& texto) {
    // The older "ABC-1234" and the current "ABC1D23" plates; the older typed without its dash
    // gets it.
    static const QRegularExpression antiga(QStringLiteral("^([A-Z]{3})-?([0-9]{4})$"));
    static const QRegularExpression atual(QStringLiteral("^[A-Z]{3}[0-9][A-Z][0-9]{2}$"));
    const QString p = texto.trimmed().toUpper();
    if (p.isEmpty()) {
        f.clear();
        return;
    }
    if (const auto m = antiga.match(p); m.hasMatch()) {
        f.setValue(m.captured(1) + QLatin1Char('-') + m.captured(2));
        return;
    }
    if (atual.match(p).hasMatch()) {
        f.setValue(p);
        return;
    }
    mostra_mensagem(QStringLiteral("Placa do Veículo Inválida. Verifique..."));
    throw Abort();
}

void Tfrmmov_conhecimento_transporte_os::antesLimpar() {
    // A new CT-e OS goes under the company's CT-e OS series.
    serie_documento = coluna_empresa_transporte("SERIE_CTE_OS");
}

void Tfrmmov_conhecimento_transporte_os::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    const QDateTime agora = QDateTime::currentDateTime();
    c.fieldByName("STATUS").setValue(kPendenteCteOs);
    c.fieldByName("EMISSAO").setValue(QDateTime(agora.date(), QTime(0, 0)));
    c.fieldByName("HORA").setValue(agora.time().toString(QStringLiteral("HH:mm")));
    c.fieldByName("TIPO_CTE").setValue(QStringLiteral("CT-e Normal"));
    c.fieldByName("FORMA_EMISSAO_CTE").setValue(QStringLiteral("Normal"));
    c.fieldByName("TIPO_SERVICO_CTE").setValue(QStringLiteral("Transporte de Pessoas"));
    const QString serie_nota = coluna_empresa_transporte("SERIE_NOTA_FISCAL_VENDA");
    c.fieldByName("SERIE_NOTA")
        .setValue(serie_nota.isEmpty() ? db::Value() : db::Value(serie_nota.toInt()));
}

void Tfrmmov_conhecimento_transporte_os::podeAlterar() {
    recusa_alteracao_conhecimento(*this, texto_campo_transporte(cabecalho().fieldByName("STATUS")));
}

void Tfrmmov_conhecimento_transporte_os::aposGravar() {
    // Only a CT-e OS stored is offered its document; the status is the one just stored.
    const QString status = texto_campo_transporte(cabecalho().fieldByName("STATUS"));
    const QString pergunta =
        status != kPendenteCteOs
            ? QStringLiteral(
                  "O Conhecimento de Transporte já se Encontra com o Arquivo XML "
                  "Gerado. Desejas Gerar o Arquivo XML Novamente ?")
            : QStringLiteral("Desejas Gerar o Arquivo XML do Conhecimento de Transporte ?");
    if (mostra_confirmacao(pergunta)) {
        GeraXMLCTeOS();
    }
}

bool Tfrmmov_conhecimento_transporte_os::GeraXMLCTeOS() {
    try {
        transporte::GeraXMLCTeOS(empresa_atual, serie_documento_transporte(), numero_documento);
        return true;
    } catch (const Abort&) {
        // Told already by the write.
    } catch (const db::Error& e) {
        mostra_erro(e);
    } catch (const std::exception& e) {
        mostra_erro(QString::fromUtf8(e.what()));
    }
    return false;
}

int Tfrmmov_conhecimento_transporte_os::ProximoLote() {
    return proximo_lote_cte_os(empresa_atual);
}

void Tfrmmov_conhecimento_transporte_os::valida() {
    db::ClientDataSet& c = cabecalho();
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    const auto texto = [&c](const char* coluna) {
        return texto_campo_transporte(c.fieldByName(coluna));
    };
    const auto codigo = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() || f.asInteger() < 1 ? QString() : f.asString();
    };
    // The record itself first: a status this window may not write, or a company that cannot
    // send a CT-e OS at all; either drops the edit.
    recusa_status_gravacao_conhecimento(*this, texto("STATUS"));
    if (coluna_empresa_transporte("NUMERO_TAF").isEmpty() &&
        coluna_empresa_transporte("NUMERO_REGISTRO_ESTADUAL").isEmpty()) {
        mostra_mensagem(QStringLiteral(
            "Para enviar o CT-e OS, é necessário configurar o número do Termo de Autorização "
            "de Fretamento (TAF) ou o Número do Registro Estadual."));
        forms::descarta_pendentes(c);
        para("edtnumero");
    }
    const auto falta = [](const QString& valor) {
        return std::function<bool()>([valor] { return valor.isEmpty(); });
    };
    struct CheckCteOs {
        const char* controle;
        std::function<bool()> falha;  // shows its message, if it has one
    };
    const std::vector<CheckCteOs> checks{
        {"edttomador",
         [&] {
             return verifica_campo_nao_informado(codigo("TOMADOR"), QStringLiteral("Tomador"));
         }},
        {"edtemissao",
         [&] {
             const db::Field& f = c.fieldByName("EMISSAO");
             if (!f.isNull() && f.asDate().isValid()) {
                 return false;
             }
             mostra_mensagem(
                 QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
             return true;
         }},
        {"edtcidade_inicio", falta(codigo("CIDADE_INICIO"))},
        {"edtcidade_termino", falta(codigo("CIDADE_TERMINO"))},
        {"edtquantidade", falta(texto("QUANTIDADE"))},
        {"edtdescricao_servico", falta(texto("DESCRICAO_SERVICO"))},
        {"edtnatureza_operacao",
         [&] {
             return verifica_campo_nao_informado(texto("NATUREZA_OPERACAO"),
                                                 QStringLiteral("Natureza Operação"));
         }},
        {"edttributo_icms",
         [&] {
             return verifica_campo_nao_informado(texto("TRIBUTO_ICMS"),
                                                 QStringLiteral("Tributo do Icms"));
         }},
    };
    for (const CheckCteOs& k : checks) {
        if (k.falha()) {
            para(k.controle);
        }
    }
    if (!campo(QStringLiteral("btngravar"))->hasFocus()) {
        return;
    }
    const std::vector<CheckCteOs> ao_gravar{
        {"edtfrete_peso", [&] { return valor_campo_transporte(c.fieldByName("FRETE_PESO")) < 0; }},
        {"edtdescricao_servico", falta(texto("DESCRICAO_SERVICO"))},
        {"edtquantidade", [&] { return valor_campo_transporte(c.fieldByName("QUANTIDADE")) < 0; }},
        {"edtplaca",
         [&] { return verifica_campo_nao_informado(texto("PLACA"), QStringLiteral("Placa")); }},
    };
    for (const CheckCteOs& k : ao_gravar) {
        if (k.falha()) {
            para(k.controle);
        }
    }
}

void Tfrmmov_conhecimento_transporte_os::CalculaTotais() {
    db::ClientDataSet& c = cabecalho();
    if (calculando_ || !c.active() ||
        (c.isEmpty() && c.state() != db::ClientDataSet::State::Insert)) {
        return;
    }
    calculando_ = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{calculando_};
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    std::int64_t soma = 0;
    for (const char* coluna : kValoresCteOs) {
        soma += std::llround(valor_campo_transporte(c.fieldByName(coluna)) * 10000.0);
    }
    const double total = arredonda_valor(static_cast<double>(soma) / 10000.0);
    c.fieldByName("TOTAL").setValue(total);
    const auto natureza =
        le_natureza_transporte(texto_campo_transporte(c.fieldByName("NATUREZA_OPERACAO")));
    if (!incide_icms_transporte(natureza ? natureza->incide : QString(),
                                c.fieldByName("TOMADOR").value())) {
        c.fieldByName("BASE_ICMS").setValue(0.0);
        c.fieldByName("VALOR_ICMS").setValue(0.0);
        return;
    }
    c.fieldByName("BASE_ICMS").setValue(total);
    c.fieldByName("VALOR_ICMS")
        .setValue(arredonda_valor(total / 100.0 *
                                  valor_campo_transporte(c.fieldByName("ALIQUOTA_ICMS"))));
}

void Tfrmmov_conhecimento_transporte_os::AplicaNaturezaOperacao(const QString& codigo) {
    const auto n = le_natureza_transporte(codigo);
    if (!n) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    const bool antes = calculando_;
    calculando_ = true;  // the rate below is set once, then the totals run
    const auto poe = [&c](const char* coluna, const QString& v) {
        c.fieldByName(coluna).setValue(v.isEmpty() ? db::Value() : db::Value(v));
    };
    poe("NATUREZA_OPERACAO", codigo.trimmed());
    poe("DESCRICAO_NATUREZA_OPERACAO", n->descricao);
    poe("TRIBUTO_ICMS", n->tributo);
    poe("DESCRICAO_TRIBUTO_ICMS", n->descricao_tributo);
    c.fieldByName("ALIQUOTA_ICMS").setValue(0.0);
    if (incide_icms_transporte(n->incide, c.fieldByName("TOMADOR").value())) {
        c.fieldByName("ALIQUOTA_ICMS")
            .setValue(
                aliquota_icms_transporte(texto_campo_transporte(c.fieldByName("ESTADO_TOMADOR")),
                                         texto_campo_transporte(c.fieldByName("CNPJ_CPF_TOMADOR")),
                                         texto_campo_transporte(c.fieldByName("IE_RG_TOMADOR"))));
    }
    calculando_ = antes;
    CalculaTotais();
}

void Tfrmmov_conhecimento_transporte_os::naturezaEscolhida(const QString& codigo) {
    if (le_natureza_transporte(codigo)) {
        AplicaNaturezaOperacao(codigo.trimmed());
        return;
    }
    db::ClientDataSet& c = cabecalho();
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    for (const char* coluna : {"NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO", "TRIBUTO_ICMS",
                               "DESCRICAO_TRIBUTO_ICMS"}) {
        c.fieldByName(coluna).clear();
    }
}

bool Tfrmmov_conhecimento_transporte_os::tomadorEscolhido(int codigo, bool digitado) {
    // Reading the taker retakes the lock of a stored CT-e OS being changed.
    bloqueiaRegistro();
    const DadosClienteNfe pessoa = codigo > 0 ? le_dados_cliente_nfe(codigo) : DadosClienteNfe{};
    db::ClientDataSet& c = cabecalho();
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    if (pessoa.empty()) {
        c.fieldByName("TOMADOR").clear();
        limpa_pessoa_participante(c, "TOMADOR");
        return false;
    }
    c.fieldByName("TOMADOR").setValue(codigo);
    copia_pessoa_participante(c, pessoa, "TOMADOR");
    const QString interna = coluna_empresa_transporte("CFOP_CTE_OS_INTERNA");
    const QString externa = coluna_empresa_transporte("CFOP_CTE_OS_EXTERNA");
    if (!interna.isEmpty() || !externa.isEmpty()) {
        const bool fora = texto_campo_transporte(c.fieldByName("ESTADO_TOMADOR")) !=
                          coluna_empresa_transporte("ESTADO");
        AplicaNaturezaOperacao(fora ? externa : interna);
    }
    if (digitado &&
        forms::coluna_linha(pessoa, "CLI_BLOQUEAR_VENDA_CREDIARIO") == QLatin1String("2")) {
        mostra_mensagem(QStringLiteral("Cliente Bloqueado. Motivo: \r\r") +
                        forms::coluna_linha(pessoa, "CLI_MOTIVO_CLIENTE_BLOQUEADO"));
    }
    return true;
}

std::unique_ptr<QDialog> cria_tela_conhecimento_transporte_os(QWidget* pai) {
    return std::make_unique<Tfrmmov_conhecimento_transporte_os>(pai);
}

void registra_tela_conhecimento_transporte_os() {
    registerScreen(kTelaCteOs, kTituloCteOs, cria_tela_conhecimento_transporte_os);
}

}  // namespace zx::transporte
