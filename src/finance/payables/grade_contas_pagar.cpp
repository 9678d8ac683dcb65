#include "finance/payables/grade_contas_pagar.h"

#include "finance/receivables/rotinas_receber.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>

namespace zx::pagar {
namespace {

struct OrdemPagar {
    const char* nome;
    const char* campos;
    const char* descendentes;
};
constexpr std::array<OrdemPagar, 14> kOrdensPagar{{
    {"IDXDOCUMENTO", "DOCUMENTO;SERIE;NUMERO;PARCELA", ""},
    {"IDXNUMERO", "NUMERO;DOCUMENTO;SERIE;PARCELA", ""},
    {"IDXSERIE", "SERIE;DOCUMENTO;NUMERO;PARCELA", ""},
    {"IDXPARCELA", "PARCELA;DOCUMENTO;SERIE;NUMERO", ""},
    {"IDXEMISSAO", "EMISSAO;DOCUMENTO;SERIE;NUMERO;PARCELA", "EMISSAO"},
    {"IDXVENCIMENTO", "VENCIMENTO;DOCUMENTO;NUMERO;SERIE;PARCELA", ""},
    {"IDXVENCIMENTO_DECRESCENTE", "VENCIMENTO;DOCUMENTO;NUMERO;SERIE;PARCELA",
     "VENCIMENTO;DOCUMENTO;NUMERO;SERIE;PARCELA"},
    {"IDXVALOR", "VALOR;DOCUMENTO;SERIE;NUMERO;PARCELA", ""},
    {"IDXDATA_PAGAMENTO", "ULTIMA_DATA_PAGAMENTO;DOCUMENTO;SERIE;NUMERO;PARCELA",
     "ULTIMA_DATA_PAGAMENTO"},
    {"IDXSALDO", "SALDO;DOCUMENTO;SERIE;NUMERO;PARCELA", ""},
    {"IDXNOME_FORNECEDOR", "NOME_FORNECEDOR;EMISSAO;DOCUMENTO;SERIE;NUMERO;PARCELA", "EMISSAO"},
    {"IDXVALOR_PAGO", "VALOR_PAGO;DOCUMENTO;SERIE;NUMERO;PARCELA", ""},
    {"IDXJUROS_PAGO", "JUROS_PAGO;DOCUMENTO;SERIE;NUMERO;PARCELA", ""},
    {"IDXDESCONTO_CONCEDIDO", "DESCONTO_CONCEDIDO;DOCUMENTO;SERIE;NUMERO;PARCELA", ""},
}};

// Column titles and their orders; the other titles keep the order in use.
constexpr std::array<std::pair<const char*, const char*>, 12> kOrdemColunaPagar{{
    {"DOCUMENTO", "IDXDOCUMENTO"},
    {"NUMERO", "IDXNUMERO"},
    {"SERIE", "IDXSERIE"},
    {"PARCELA", "IDXPARCELA"},
    {"EMISSAO", "IDXEMISSAO"},
    {"VALOR", "IDXVALOR"},
    {"ULTIMA_DATA_PAGAMENTO", "IDXDATA_PAGAMENTO"},
    {"SALDO", "IDXSALDO"},
    {"NOME_FORNECEDOR", "IDXNOME_FORNECEDOR"},
    {"VALOR_PAGO", "IDXVALOR_PAGO"},
    {"JUROS_PAGO", "IDXJUROS_PAGO"},
    {"DESCONTO_CONCEDIDO", "IDXDESCONTO_CONCEDIDO"},
}};

const QColor kRoxoPagar(128, 0, 128);

bool vazia(db::ClientDataSet& t) {
    return !t.active() || t.isEmpty();
}

bool ehChequePagar(db::ClientDataSet& t) {
    return !vazia(t) && t.fieldByName("DOCUMENTO").asString() == QLatin1String("CH");
}

constexpr const char* kSqlFornecedorPagar =
    R"sql(SELECT P.CADASTRO, P.NOME, P.FOR_NOME_CONTATO_FINANCEIRO, P.FONE_01, P.FAX, P.ENDERECO, P.BAIRRO,
 P.CNPJ_CPF, C.NOME NOME_CIDADE, C.ESTADO FROM CAD_PESSOA P LEFT JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE
 WHERE P.CADASTRO = :CADASTRO)sql";

}  // namespace

void define_ordens_titulos_pagar(db::ClientDataSet& titulos, const std::string& ativa) {
    for (const OrdemPagar& o : kOrdensPagar) {
        // An order over a column the grid lacks (the supplier's name of one supplier's list) is
        // left out.
        const QStringList campos = QString::fromLatin1(o.campos).split(QLatin1Char(';'));
        if (std::all_of(campos.begin(), campos.end(), [&](const QString& c) {
                return titulos.findField(c.toStdString()) != nullptr;
            })) {
            titulos.addIndex(o.nome, o.campos, o.descendentes);
        }
    }
    titulos.setIndexName(ativa);
}

std::string ordem_coluna_titulos_pagar(const std::string& campo, bool pagos) {
    return ordem_da_coluna(campo, pagos, kOrdemColunaPagar);
}

std::string ordem_apos_vista(const std::string& indice, bool pagos) {
    if (pagos && indice == "IDXVENCIMENTO") {
        return "IDXVENCIMENTO_DECRESCENTE";
    }
    if (!pagos && indice == "IDXVENCIMENTO_DECRESCENTE") {
        return "IDXVENCIMENTO";
    }
    return indice;
}

void ordena_pela_coluna_pagar(db::ClientDataSet& titulos, ModeloOrdemAzul& modelo, int coluna,
                              bool pagos, std::string& indice) {
    const std::string campo = modelo.colunas().at(static_cast<std::size_t>(coluna)).campo;
    if (campo == "DIAS_ATRAZO") {
        return;
    }
    const std::string ordem = ordem_coluna_titulos_pagar(campo, pagos);
    if (!ordem.empty()) {
        indice = ordem;
        titulos.setIndexName(indice);
        modelo.recarrega();
    }
    modelo.pintaOrdem(coluna);
    ui::FonteDados::avisaMudanca(titulos);
}

void pinta_ordem_pagar(ModeloOrdemAzul& modelo, bool pagos, const std::string& indice) {
    int azul = -1;
    for (std::size_t i = 0; i < modelo.colunas().size(); ++i) {
        if (ordem_coluna_titulos_pagar(modelo.colunas()[i].campo, pagos) == indice) {
            azul = static_cast<int>(i);
        }
    }
    modelo.pintaOrdem(azul);
}

void calcula_dias_atraso_pagar(db::ClientDataSet& t, const QDate& hoje) {
    const QDate vencimento = t.fieldByName("VENCIMENTO").asDate();
    const QDate ate = t.fieldByName("SALDO").asFloat() > 0
                          ? hoje
                          : t.fieldByName("ULTIMA_DATA_PAGAMENTO").asDate();
    const qint64 dias = vencimento.isValid() && ate.isValid() ? vencimento.daysTo(ate) : 0;
    t.fieldByName("DIAS_ATRAZO")
        .setValue(dias >= 1 ? db::Value(static_cast<int>(dias)) : db::Value());
}

QColor cor_titulo_pagar(const ModeloOrdemAzul& modelo, int linha, const QDate& hoje) {
    if (modelo.valor(linha, "SELECIONA_REGISTRO").asString() == QLatin1String("2")) {
        return {};
    }
    if (modelo.valor(linha, "SALDO").asDouble() <= 0) {
        return kRoxoPagar;
    }
    if (hoje > modelo.valor(linha, "VENCIMENTO").asDate()) {
        return QColor(Qt::red);
    }
    return {};
}

bool recusa_acao_titulo_pagar(db::ClientDataSet& titulos, const QString& acao,
                              const QString& nao_existem, JanelaPagar janela) {
    if (ehChequePagar(titulos)) {
        mostra_mensagem(QStringLiteral("O Registro Selecionado é um Cheque Emitido. Impossível ") +
                        acao + QStringLiteral(" o Cheque no Contas a Pagar") +
                        (janela == JanelaPagar::Empresa ? QStringLiteral(".") : QString()));
        return true;
    }
    if (vazia(titulos) || titulos.fieldByName("NUMERO").asInteger() < 1) {
        mostra_mensagem(QStringLiteral("Não Existem Títulos a serem ") + nao_existem +
                        QStringLiteral(". Verifique..."));
        return true;
    }
    return false;
}

void alterna_marca_titulo_pagar(db::ClientDataSet& titulos, JanelaPagar janela) {
    if (recusa_acao_titulo_pagar(titulos, QStringLiteral("Selecionar"),
                                 QStringLiteral("Selecionados"), janela)) {
        return;
    }
    const bool empresa = janela == JanelaPagar::Empresa;
    if (titulos.fieldByName("SALDO").asFloat() <= 0) {
        mostra_mensagem(
            QStringLiteral(
                "Esse Título já se encontra Liquidado. Impossível Selecionar o Registro") +
            (empresa ? QStringLiteral(".") : QString()));
        return;
    }
    const bool marcado = titulos.fieldByName("SELECIONA_REGISTRO").asString() == QLatin1String("2");
    titulos.edit();
    titulos.fieldByName("SELECIONA_REGISTRO")
        .setValue(marcado ? db::Value() : db::Value(QStringLiteral("2")));
    if (empresa) {
        titulos.fieldByName("DATA_ALTERACAO").setValue(db::Value(relogio()));
    }
    titulos.post();
}

PainelFornecedorPagar monta_painel_fornecedor_pagar(QWidget* pai, QGridLayout* grade, int linha) {
    const auto par = [&](const QString& legenda, const char* nome, int coluna, int largura = 1) {
        grade->addWidget(new QLabel(legenda, pai), linha, coluna);
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        grade->addWidget(e, linha, coluna + 1, 1, largura);
        return e;
    };
    PainelFornecedorPagar p;
    p.codigo = par(QStringLiteral("Fornecedor"), "lblfornecedor", 0);
    p.nome = par(QStringLiteral("Razão Social / Nome do Fornecedor"), "lblnome_fornecedor", 2, 3);
    ++linha;
    p.contato = par(QStringLiteral("Contato Depto Financeiro"), "lblcontato_financeiro", 0);
    p.fone = par(QStringLiteral("Fone 01"), "lblfone_01", 2);
    p.fax = par(QStringLiteral("Fax"), "lblfax", 4);
    ++linha;
    p.endereco = par(QStringLiteral("Endereço / Bairro"), "lblendereco", 0);
    p.cidade = par(QStringLiteral("Cidade"), "lblcidade", 2);
    p.cnpj = par(QStringLiteral("CNPJ / CPF"), "lblcnpj_cpf", 4);
    return p;
}

void mostra_fornecedor_pagar(const PainelFornecedorPagar& p, int fornecedor) {
    db::Statement s(dm->Firebird, kSqlFornecedorPagar);
    s.param("CADASTRO") = fornecedor;
    s.execute();
    const bool achou = s.next();
    const auto campo = [&](const char* nome) {
        return achou ? s.fieldByName(nome).asString() : QString();
    };
    p.codigo->setText(campo("CADASTRO"));
    p.nome->setText(campo("NOME"));
    p.contato->setText(campo("FOR_NOME_CONTATO_FINANCEIRO"));
    p.fone->setText(campo("FONE_01"));
    p.fax->setText(campo("FAX"));
    p.cnpj->setText(campo("CNPJ_CPF"));
    // Address " - " district; a part the person lacks leaves no dangling dash.
    QStringList endereco;
    for (const char* parte : {"ENDERECO", "BAIRRO"}) {
        if (!campo(parte).trimmed().isEmpty()) {
            endereco << campo(parte);
        }
    }
    p.endereco->setText(endereco.join(QStringLiteral(" - ")));
    p.cidade->setText(achou && !campo("NOME_CIDADE").isEmpty()
                          ? campo("NOME_CIDADE") + QStringLiteral(" - ") + campo("ESTADO")
                          : QString());
}

void abre_documento_titulo_pagar(db::ClientDataSet& titulos,
                                 const std::function<void(const QString&, const QString&)>& abre) {
    if (vazia(titulos)) {
        return;
    }
    const QString doc = titulos.fieldByName("DOCUMENTO").asString();
    const int numero = titulos.fieldByName("NUMERO").asInteger();
    if (doc == QLatin1String("NF")) {
        // The title carries the supplier's invoice number; the window opens on the entry's own.
        db::Statement s(
            dm->Firebird,
            "SELECT FIRST 1 NUMERO FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = :EMPRESA AND "
            "FORNECEDOR = :FORNECEDOR AND SERIE_NOTA_FISCAL = :SERIE AND NUMERO_NOTA_FISCAL = "
            ":NUMERO");
        s.param("EMPRESA") = empresa_atual;
        s.param("FORNECEDOR") = titulos.fieldByName("FORNECEDOR").asInteger();
        s.param("SERIE") = titulos.fieldByName("SERIE").asString();
        s.param("NUMERO") = numero;
        s.execute();
        numero_documento = s.next() ? s.fieldByName("NUMERO").asInteger() : 0;
        abre(QStringLiteral("frmmov_nota_fiscal_compra"), QStringLiteral("Nota Fiscal de Compra"));
    } else if (doc == QLatin1String("DS")) {
        numero_documento = numero;
        abre(QStringLiteral("frmmov_despesa"), QStringLiteral("Lançamento das Despesas"));
    } else if (doc == QLatin1String("OC")) {
        numero_documento = numero;
        abre(QStringLiteral("frmmov_ordem_compra"), QStringLiteral("Ordem de Compra"));
    } else if (doc == QLatin1String("NE")) {
        serie_documento = titulos.fieldByName("SERIE").asString();
        numero_documento = numero;
        texto_retorno.clear();
        modelo_documento_fiscal = QStringLiteral("NFe");
        abre(QStringLiteral("frmmov_nota_fiscal_venda"), QStringLiteral("Nota Fiscal de Venda"));
    } else if (doc == QLatin1String("CH")) {
        numero_documento = numero;
        abre(QStringLiteral("frmmov_cheque_emitido"),
             QStringLiteral("Lançamento dos Cheques Emitidos"));
    }
}

}  // namespace zx::pagar
