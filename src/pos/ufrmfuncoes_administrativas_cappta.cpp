#include "pos/ufrmfuncoes_administrativas_cappta.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/formatacao.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"
#include "pos/documentos_vinculados_cupom.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/tef/cappta/ufuncoes_cappta.h"
#include "pos/tef/ufuncoes_tef.h"
#include "sales/botao_janela.h"
#include "sales/rotinas_venda.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <vector>

namespace zx {
namespace {

// The sale a Cappta voucher belongs to: the voucher row with that control number, the sale
// printed by the same printer under the COO the voucher references, and its card payment lines.
constexpr const char* kSqlVendaCappta =
    R"sql( SELECT FIRST 1 C.ANO SERIE, C.NUMERO, C.CLIENTE, C.VENDEDOR, CP.CONDICAO_PAGAMENTO, SUM(CP.VALOR) VALOR,
        CC.CAPPTA_COMPROVANTE_CUPOM_REF, C.CAIXA
 FROM MOV_CUPOM_FISCAL CC
 LEFT OUTER JOIN MOV_CUPOM_FISCAL C ON (C.EMPRESA = CC.EMPRESA
AND C.NUMERO_SERIE_IMPRESSORA_FISCAL = CC.NUMERO_SERIE_IMPRESSORA_FISCAL
AND C.NUMERO_CUPOM_FISCAL = CC.CAPPTA_COMPROVANTE_CUPOM_REF)
 LEFT OUTER JOIN MOV_CUPOM_FISCAL_CONDICAO_PAGTO CP ON (CP.EMPRESA = C.EMPRESA
AND CP.CAIXA = C.CAIXA
AND CP.ANO = C.ANO
AND CP.NUMERO = C.NUMERO)
 WHERE CC.EMPRESA = :EMPRESA
   AND CC.CAPPTA_COMPROVANTE_NUM_CTRL = :COMPROVANTE
   AND CP.CONDICAO_PAGAMENTO IN (4, 5)
 GROUP BY 1, 2, 3, 4, 5, 7, 8
 ORDER BY 1, 2, 3, 4, 5, 7, 8)sql";

// The card amount of a sale.
constexpr const char* kSqlValorCartaoCappta = R"sql(SELECT SUM(VALOR)
  FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO
 WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND ANO = :ANO AND NUMERO = :NUMERO
   AND CONDICAO_PAGAMENTO IN (4, 5))sql";

// The card operators' titles of a sale that still expect money: a coupon's titles carry
// DOCUMENTO "CF", its year as SERIE and its number; the customer's own are not the card's.
constexpr const char* kSqlTitulosCartaoCappta =
    R"sql(SELECT R.CLIENTE, P.NOME, R.PARCELA, R.VENCIMENTO, R.SALDO
  FROM MOV_CONTAS_RECEBER R
  LEFT OUTER JOIN CAD_PESSOA P ON (P.CADASTRO = R.CLIENTE)
 WHERE R.EMPRESA = :EMPRESA
   AND R.CAIXA = :CAIXA
   AND R.DOCUMENTO = 'CF'
   AND R.NUMERO = :NUMERO
   AND R.SERIE = :SERIE
   AND R.CLIENTE <> :CLIENTE
   AND R.SALDO > 0
 ORDER BY R.CLIENTE, R.PARCELA)sql";

struct VendaCappta {
    db::Connection* banco = nullptr;  // where it was found
    QString caixa;
    int ano = 0;
    int numero = 0;
    int cliente = 0;
    int vendedor = 0;
    double valor = 0;
    int cupom_referencia = 0;
};

// The sale behind a control number: on the server once the till's rows went there, else still on
// the till.
VendaCappta le_venda_cappta(const QString& numero_controle) {
    std::vector<db::Connection*> bancos;
    if (dm && dm->Firebird.connected()) {
        bancos.push_back(&dm->Firebird);
    }
    if (dm_frente_caixa && dm_frente_caixa->Firebird.connected()) {
        bancos.push_back(&dm_frente_caixa->Firebird);
    }
    VendaCappta v;
    for (db::Connection* banco : bancos) {
        db::Statement st(*banco, kSqlVendaCappta);
        st.param("EMPRESA") = empresa_atual;
        st.param("COMPROVANTE") = numero_controle;
        st.execute();
        if (!st.next()) {
            continue;
        }
        v.banco = banco;
        v.ano = st.fieldByName("SERIE").asInteger();
        v.numero = st.fieldByName("NUMERO").asInteger();
        v.cliente = st.fieldByName("CLIENTE").asInteger();
        v.vendedor = st.fieldByName("VENDEDOR").asInteger();
        v.cupom_referencia = st.fieldByName("CAPPTA_COMPROVANTE_CUPOM_REF").asInteger();
        v.caixa = st.fieldByName("CAIXA").asString();
        break;
    }
    if (v.banco) {
        // Summed on the sale alone: the join above counts its lines once per voucher row, and a
        // reprinted voucher is a second row.
        db::Statement s(*v.banco, kSqlValorCartaoCappta);
        s.param("EMPRESA") = empresa_atual;
        s.param("CAIXA") = v.caixa;
        s.param("ANO") = v.ano;
        s.param("NUMERO") = v.numero;
        s.execute();
        if (s.next()) {
            v.valor = s.field(0).asDouble();
        }
    }
    return v;
}

// The lines of a voucher text: each up to its CR LF; what follows the last one is a line too.
QStringList linhas_comprovante_cappta(const QString& texto) {
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.constLast().isEmpty()) {
        linhas.removeLast();
    }
    return linhas;
}

// A voucher line as the printer takes it: the brand's left margin, at most 255 characters in
// all, and a carriage return. False when the printer failed.
bool imprime_linha_cappta(const QString& linha) {
    const QString marca = marca_impressora_fiscal.toUpper();
    QString margem;
    if (marca == QLatin1String("BEMATECH")) {
        margem = QString(5, QLatin1Char(' '));
    } else if (marca == QLatin1String("EPSON")) {
        margem = QString(9, QLatin1Char(' '));
    }
    ecf::inicia_modo_tef_impressora_fiscal();
    ecf::imprime_relatorio_gerencial((margem + linha).left(255) + QLatin1Char('\r'));
    return !erro_impressora_fiscal;
}

// The reprinted vouchers recorded as the till's "CC" document and saved whole.
void grava_comprovante_cappta(const VendaCappta& venda, const QDateTime& inicio,
                              const QDateTime& fim) {
    Tdm_frente_caixa& f = *dm_frente_caixa;
    db::ClientDataSet& c = f.cdscupom_fiscal;
    if (!c.active()) {
        f.MOV_CUPOM_FISCAL.param("EMPRESA") = empresa_atual;
        f.MOV_CUPOM_FISCAL.param("CAIXA") = numero_caixa;
        f.MOV_CUPOM_FISCAL.param("ANO") = 0;
        f.MOV_CUPOM_FISCAL.param("NUMERO") = 0;
        c.open();
    }
    c.append();
    c.fieldByName("NUMERO_CUPOM_FISCAL").setValue(numero_cupom_impressora);
    c.fieldByName("EMISSAO").setValue(inicio.date());
    c.fieldByName("HORA").setValue(inicio.time());
    c.fieldByName("DATA_FINAL_EMISSAO").setValue(fim.date());
    c.fieldByName("HORA_FINAL_EMISSAO").setValue(fim.time());
    c.fieldByName("STATUS").setAsString(QStringLiteral("Faturado"));
    preenche_contadores_comprovante(c, true);
    if (venda.cupom_referencia > 0) {
        c.fieldByName("CAPPTA_COMPROVANTE_CUPOM_REF").setValue(venda.cupom_referencia);
    }
    c.fieldByName("OBSERVACAO")
        .setAsString(QStringLiteral("REF. CUPOM FISCAL Nº ") +
                     QString::number(venda.cupom_referencia));
    if (venda.banco) {
        c.fieldByName("DOCUMENTO").setAsString(QStringLiteral("CF"));
        c.fieldByName("SERIE_DOCUMENTO").setValue(venda.ano);
        c.fieldByName("NUMERO_DOCUMENTO").setValue(venda.numero);
    }
    c.post();
    grava_cupom_fiscal();
    f.transfere_dados_servidor();
}

// Prints the copies asked for as one management report and records it. False when the printer
// failed: the report is left as it stands, "TEF.TXT" with it.
bool imprime_vias_cappta(bool cliente, bool loja, const VendaCappta& venda) {
    tipo_documento_cupom = QStringLiteral("CC");
    ecf::data_emissao_comprovante.clear();
    ecf::hora_emissao_comprovante.clear();
    ecf::contador_operacao_nao_fiscal = 0;
    ecf::contador_comprovante_credito = 0;
    ecf::contador_relatorio_gerencial = 0;
    ignora_contadores_cupom = true;
    QCoreApplication::processEvents();
    ecf::inicia_modo_tef_impressora_fiscal();
    ecf::data_emissao_comprovante.clear();
    ecf::hora_emissao_comprovante.clear();

    const int vias = (cliente ? 1 : 0) + (loja ? 1 : 0);
    if (vias == 0) {
        return true;
    }
    // What opens is a management report: a failure between the copies must close it as one, or
    // it stays open on the printer and the next document cannot start.
    struct ComoRelatorio {
        bool anterior = imprime_como_relatorio_gerencial;
        ComoRelatorio() { imprime_como_relatorio_gerencial = true; }
        ~ComoRelatorio() { imprime_como_relatorio_gerencial = anterior; }
    } como_relatorio;
    // The report opens with its first line.
    const QDateTime inicio = ecf::momento_impressora_fiscal();
    ecf::data_emissao_comprovante = inicio.date().toString(QStringLiteral("dd/MM/yyyy"));
    ecf::hora_emissao_comprovante = inicio.time().toString(QStringLiteral("HH:mm:ss"));
    for (int via = 1; via <= vias; ++via) {
        const QString& texto =
            via == 1 && cliente ? cappta_comprovante_cliente : cappta_comprovante_loja;
        for (const QString& linha : linhas_comprovante_cappta(texto)) {
            if (!imprime_linha_cappta(linha)) {
                reimprime_comprovante_tef = confirmado;
                return false;
            }
        }
        if (via == vias) {
            break;
        }
        if (!imprime_linha_cappta(QStringLiteral("\r\n\r\n\r\n\r\n\r\n"))) {
            encerra_comprovante_tef();
            return false;
        }
        ecf::aciona_guilhotina_impressora_fiscal();
        for (int i = 0; i < 5; ++i) {
            ecf::inicia_modo_tef_impressora_fiscal();
            relogio_tef().espera(1000);
        }
    }
    ecf::finaliza_modo_tef_impressora_fiscal();
    // What was opened is a management report: the linked voucher's close is refused on one.
    ecf::fecha_relatorio_gerencial();
    const QDateTime fim = ecf::momento_impressora_fiscal();
    ecf::data_final_emissao_comprovante = fim.date().toString(QStringLiteral("dd/MM/yyyy"));
    ecf::hora_final_emissao_comprovante = fim.time().toString(QStringLiteral("HH:mm:ss"));
    // The report is the printer's last document: its COO and the counters it moved.
    QString coo;
    ecf::le_numero_cupom_impressora_fiscal(coo);
    numero_cupom_impressora = coo.trimmed().toInt();
    ecf::contador_operacao_nao_fiscal = ecf::le_contador_operacoes_nao_fiscais();
    ecf::contador_relatorio_gerencial = ecf::le_contador_relatorios_gerenciais();
    ecf::contador_comprovante_credito = ecf::le_contador_comprovantes_credito();
    if (numero_cupom_impressora > 0) {
        grava_comprovante_cappta(venda, inicio, fim);
    }
    return true;
}

QString valor_cappta(double valor) {
    return formata_numero(valor, 2);
}

// What the system keeps of an approved cancellation: an audit row naming the transaction, the
// sale and its card amount, under the user who cancelled it.
void grava_auditoria_cancelamento_cappta(const QString& numero_controle, const VendaCappta& venda) {
    if (!conexao_historico_sistema()) {
        return;
    }
    limpa_linhas_historico();
    int n = 0;
    const auto linha = [&n](const QString& campo, const QString& valor) {
        registra_linha_historico(++n, campo, valor);
    };
    linha(QStringLiteral("OPERACAO"), QStringLiteral("CANCELAMENTO DA TRANSAÇÃO CAPPTA"));
    linha(QStringLiteral("CAPPTA_COMPROVANTE_NUM_CTRL"), numero_controle);
    if (venda.banco) {
        linha(QStringLiteral("CAIXA"), venda.caixa);
        linha(QStringLiteral("ANO"), QString::number(venda.ano));
        linha(QStringLiteral("NUMERO"), QString::number(venda.numero));
        linha(QStringLiteral("NUMERO_CUPOM_FISCAL"), QString::number(venda.cupom_referencia));
        linha(QStringLiteral("VALOR"), valor_cappta(venda.valor));
    }
    contador_linhas_historico = n;
    db::Connection& historico = *conexao_historico_sistema();
    try {
        grava_historico_sistema(QStringLiteral("MOV_CUPOM_FISCAL"), 0);
        if (cdshistorico_sistema().applyUpdates(0) > 0) {
            throw db::Error("audit row refused");
        }
        historico.defaultTransaction().commit();
    } catch (const db::Error& e) {
        if (historico.inTransaction()) {
            historico.defaultTransaction().rollback();
        }
        descarta_historico_pendente();
        grava_log_erro(QString::fromStdString(e.what()));
        mostra_erro(e);
    }
    limpa_linhas_historico();
}

// The card operators' titles of the cancelled sale still open, so that they are settled.
void mostra_titulos_cartao_cappta(const VendaCappta& venda) {
    if (!venda.banco) {
        return;
    }
    db::Statement st(*venda.banco, kSqlTitulosCartaoCappta);
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = venda.caixa;
    st.param("NUMERO") = venda.numero;
    st.param("SERIE") = QString::number(venda.ano);
    st.param("CLIENTE") = venda.cliente;
    st.execute();
    QStringList titulos;
    while (st.next()) {
        titulos << QStringLiteral("%1 - %2 Parcela %3 Vencimento %4 Saldo %5")
                       .arg(st.field(0).asInteger())
                       .arg(st.field(1).asString().trimmed())
                       .arg(st.field(2).asInteger())
                       .arg(st.field(3).asDate().toString(QStringLiteral("dd/MM/yyyy")))
                       .arg(valor_cappta(st.field(4).asDouble()));
    }
    if (titulos.isEmpty()) {
        return;
    }
    mostra_mensagem(QStringLiteral("O Cupom Fiscal Nº ") + QString::number(venda.cupom_referencia) +
                    QStringLiteral(" tem Títulos do Cartão em Aberto. Faça a Baixa:\r") +
                    titulos.join(QLatin1Char('\r')));
}

// An error the client raises is shown in its own words and stops "Ok", the dialog left open.
template <class Pedido>
void pede_ao_cliente_cappta(Pedido&& pedido) {
    try {
        pedido();
    } catch (const ErroCappta& e) {
        mostra_mensagem(e.texto(), true);
    }
}

}  // namespace

Tfrmfuncoes_administrativas_cappta::Tfrmfuncoes_administrativas_cappta(QWidget* pai)
    : ui::Janela(pai) {
    setObjectName(QStringLiteral("frmfuncoes_administrativas_cappta"));
    setWindowTitle(QStringLiteral("Funções Administrativas Cappta"));
    titulo_tela_atual = windowTitle();
    auto* layout = new QVBoxLayout(this);

    auto* legenda = new QLabel(QStringLiteral("Numero de Controle"), this);
    edtnumero_controle_ = campo_janela(this, "edtnumero_controle");
    edtnumero_controle_->setMaxLength(15);
    ui::aplicaMaiusculas(edtnumero_controle_);
    ui::aplicaEstiloFoco(edtnumero_controle_);
    legenda->setBuddy(edtnumero_controle_);
    layout->addWidget(legenda);
    layout->addWidget(edtnumero_controle_);

    gbfuncao_ = new QGroupBox(QStringLiteral(" Função "), this);
    gbfuncao_->setObjectName(QStringLiteral("gbfuncao"));
    auto* funcao = new QHBoxLayout(gbfuncao_);
    rbreimpressao_ = new QRadioButton(QStringLiteral("Reimpressão"), gbfuncao_);
    rbreimpressao_->setObjectName(QStringLiteral("rbreimpressao"));
    rbcancelamento_ = new QRadioButton(QStringLiteral("Cancelamento"), gbfuncao_);
    rbcancelamento_->setObjectName(QStringLiteral("rbcancelamento"));
    funcao->addWidget(rbreimpressao_);
    funcao->addWidget(rbcancelamento_);
    layout->addWidget(gbfuncao_);
    connect(rbreimpressao_, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) {
            rbreimpressaoClick();
        }
    });
    connect(rbcancelamento_, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) {
            rbcancelamentoClick();
        }
    });

    gbvias_reimprimir_ = new QGroupBox(QStringLiteral(" Vias a Reimprimir "), this);
    gbvias_reimprimir_->setObjectName(QStringLiteral("gbvias_reimprimir"));
    auto* vias = new QHBoxLayout(gbvias_reimprimir_);
    cbreimprimir_loja_ = new QCheckBox(QStringLiteral("Loja"), gbvias_reimprimir_);
    cbreimprimir_loja_->setObjectName(QStringLiteral("cbreimprimir_loja"));
    cbreimprimir_loja_->setChecked(true);
    cbreimprimir_cliente_ = new QCheckBox(QStringLiteral("Cliente"), gbvias_reimprimir_);
    cbreimprimir_cliente_->setObjectName(QStringLiteral("cbreimprimir_cliente"));
    cbreimprimir_cliente_->setChecked(true);
    vias->addWidget(cbreimprimir_loja_);
    vias->addWidget(cbreimprimir_cliente_);
    layout->addWidget(gbvias_reimprimir_);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnok_ = botao_janela(this, "btnok", QStringLiteral("Ok"), [this] { btnokClick(); });
    btnSair_ = botao_janela(this, "btnSair", QStringLiteral("Sair"), [this] { reject(); });
    botoes->addWidget(btnok_);
    botoes->addWidget(btnSair_);
    layout->addLayout(botoes);

    rbreimpressao_->setChecked(true);
    edtnumero_controle_->clear();
}

void Tfrmfuncoes_administrativas_cappta::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    edtnumero_controle_->setFocus();
}

void Tfrmfuncoes_administrativas_cappta::rbreimpressaoClick() {
    gbvias_reimprimir_->setVisible(true);
    gbvias_reimprimir_->setEnabled(true);
}

void Tfrmfuncoes_administrativas_cappta::rbcancelamentoClick() {
    gbvias_reimprimir_->setVisible(false);
    gbvias_reimprimir_->setEnabled(false);
}

QString Tfrmfuncoes_administrativas_cappta::numero_controle() {
    const QString numero = edtnumero_controle_->text().trimmed();
    if (numero.isEmpty()) {
        edtnumero_controle_->setFocus();
        mostra_mensagem(QStringLiteral("Numero de Controle não informado. Verifique..."), true);
    }
    return numero;
}

void Tfrmfuncoes_administrativas_cappta::btnokClick() {
    // A function that stops with its message throws past the close: the dialog stays for a
    // correction.
    if (rbreimpressao_->isChecked()) {
        reimprime_transacao();
    } else {
        cancela_transacao();
    }
    accept();
}

void Tfrmfuncoes_administrativas_cappta::reimprime_transacao() {
    if (!verifica_gerenciador_tef_ativo()) {
        return;
    }
    if (!mostra_confirmacao(
            QStringLiteral("Desejas Reimprimir a Transação de Venda com Cartão?"))) {
        ecf::finaliza_modo_tef_impressora_fiscal();
        return;
    }
    const QString controle = numero_controle();
    const bool cliente = cbreimprimir_cliente_->isChecked();
    const bool loja = cbreimprimir_loja_->isChecked();
    pede_ao_cliente_cappta([&controle] { reimprime_transacao_cappta(controle); });
    ecf::inicia_modo_tef_impressora_fiscal();
    // A voucher without the "CONTROLE= " line leaves its whole text as the control number, which
    // no voucher row can hold: the number asked for stands for it.
    if (cappta_numero_controle.trimmed().isEmpty() ||
        cappta_numero_controle.size() > edtnumero_controle_->maxLength()) {
        cappta_numero_controle = controle;
    }

    const VendaCappta venda = le_venda_cappta(cappta_numero_controle);
    cliente_selecionado = venda.cliente;
    vendedor_cupom = venda.vendedor;

    // "TEF.TXT" found later tells that this reprint stopped on a printer failure.
    const QString marcador = caminho_local_tef(kArquivoTef);
    {
        QFile arquivo(marcador);
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            arquivo.write("1\r\n");
        }
    }
    descarrega_arquivo_disco(marcador);

    if (!cappta_comprovante_cliente.trimmed().isEmpty() ||
        !cappta_comprovante_loja.trimmed().isEmpty()) {
        struct Restaura {
            ~Restaura() { ignora_contadores_cupom = false; }
        } restaura;
        if (!imprime_vias_cappta(cliente, loja, venda)) {
            return;
        }
    }
    QFile::remove(marcador);
    ecf::finaliza_modo_tef_impressora_fiscal();
}

void Tfrmfuncoes_administrativas_cappta::cancela_transacao() {
    if (!verifica_gerenciador_tef_ativo() ||
        !mostra_confirmacao(QStringLiteral("Desejas Cancelar a Transação de Venda com Cartão?"))) {
        return;
    }
    // Asked each time and passed on: the password is kept nowhere.
    const QString senha =
        caixa_entrada_cappta(QStringLiteral("Pagamento com Cartão"),
                             QStringLiteral("Informar a Senha Administrativa"), {}, true);
    const QString controle = numero_controle();
    if (senha.trimmed().isEmpty()) {
        mostra_mensagem(QStringLiteral("Senha Administrativa não informada. Verifique..."), true);
    }
    QString resposta;
    pede_ao_cliente_cappta([&] { resposta = cancela_transacao_cappta(controle, senha); });
    if (resposta != QLatin1String("Aprovada")) {
        return;
    }
    const VendaCappta venda = le_venda_cappta(controle);
    grava_auditoria_cancelamento_cappta(controle, venda);
    mostra_mensagem(QStringLiteral("Transação ") + controle +
                    QStringLiteral(" cancelada com sucesso."));
    mostra_titulos_cartao_cappta(venda);
}

}  // namespace zx
