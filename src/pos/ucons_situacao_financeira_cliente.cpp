#include "pos/ucons_situacao_financeira_cliente.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/janelas_compartilhadas.h"
#include "common/juros_titulo.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "platform/db/statement.h"
#include "sales/rotinas_venda.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zx {
namespace {

const QString kSitfRecuo = QStringLiteral("          - ");

QString sitfEmpresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

double sitfEmpresaValor(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asFloat() : 0.0;
}

QString sitfMoeda(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

QTableWidgetItem* sitfCelula(const QString& texto) {
    auto* c = new QTableWidgetItem(texto);
    c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return c;
}

}  // namespace

Tfrmcons_situacao_financeira_cliente::Tfrmcons_situacao_financeira_cliente(QWidget* parent)
    : ui::Janela(parent) {
    setObjectName(QStringLiteral("frmcons_situacao_financeira_cliente"));
    setWindowTitle(QStringLiteral("Consulta da Situação Financeira do Cliente"));
    auto* raiz = new QVBoxLayout(this);
    pgcprincipal = new QTabWidget(this);
    pgcprincipal->setObjectName(QStringLiteral("pgcprincipal"));
    raiz->addWidget(pgcprincipal);

    auto* abaReceber = new QWidget;
    auto* lr = new QVBoxLayout(abaReceber);
    grdcontas_receber = new QTableWidget(0, 15, abaReceber);
    grdcontas_receber->setObjectName(QStringLiteral("grdcontas_receber"));
    grdcontas_receber->setHorizontalHeaderLabels(
        {QStringLiteral("Doc."), QStringLiteral("Número"), QStringLiteral("Parc."),
         QStringLiteral("Emissão"), QStringLiteral("Vencto"), QStringLiteral("Valor"),
         QStringLiteral("Valor Pago"), QStringLiteral("Data Pagto"), QStringLiteral("Juros Pago"),
         QStringLiteral("Desconto"), QStringLiteral("Dias Atraso"), QStringLiteral("Juros Atual"),
         QStringLiteral("Saldo"), QStringLiteral("Referência"), QStringLiteral("Observação")});
    lr->addWidget(grdcontas_receber);
    auto* radios = new QHBoxLayout;
    rbpendentes = new QRadioButton(QStringLiteral("( F7 ) Exibir Somente os Pendentes"));
    rbpendentes->setObjectName(QStringLiteral("rbpendentes"));
    rbpagos = new QRadioButton(QStringLiteral("( F8 ) Exibir Somente os Já Pagos"));
    rbpagos->setObjectName(QStringLiteral("rbpagos"));
    rbtodos = new QRadioButton(QStringLiteral("( F9 ) Exibir todos os Títulos"));
    rbtodos->setObjectName(QStringLiteral("rbtodos"));
    rbpendentes->setChecked(true);
    for (auto* r : {rbpendentes, rbpagos, rbtodos}) {
        radios->addWidget(r);
    }
    lr->addLayout(radios);
    auto* totais = new QGridLayout;
    lbljuros = new QLabel;
    lbljuros->setObjectName(QStringLiteral("lbljuros"));
    lbltotal_titulos = new QLabel;
    lbltotal_titulos->setObjectName(QStringLiteral("lbltotal_titulos"));
    lblatraso = new QLabel;
    lblatraso->setObjectName(QStringLiteral("lblatraso"));
    lblsaldo = new QLabel;
    lblsaldo->setObjectName(QStringLiteral("lblsaldo"));
    totais->addWidget(new QLabel(QStringLiteral("Juros ==>")), 0, 0);
    totais->addWidget(lbljuros, 0, 1);
    totais->addWidget(new QLabel(QStringLiteral("Total Títulos ==>")), 0, 2);
    totais->addWidget(lbltotal_titulos, 0, 3);
    totais->addWidget(new QLabel(QStringLiteral("Atraso ==>")), 1, 0);
    totais->addWidget(lblatraso, 1, 1);
    totais->addWidget(new QLabel(QStringLiteral("Saldo ==>")), 1, 2);
    totais->addWidget(lblsaldo, 1, 3);
    lr->addLayout(totais);
    pgcprincipal->addTab(abaReceber, QStringLiteral(" Contas a Receber "));

    auto* abaCheques = new QWidget;
    auto* lc = new QVBoxLayout(abaCheques);
    grdcheques = new QTableWidget(0, 7, abaCheques);
    grdcheques->setObjectName(QStringLiteral("grdcheques"));
    grdcheques->setHorizontalHeaderLabels(
        {QStringLiteral("Número"), QStringLiteral("Nome do Títular do Cheque"),
         QStringLiteral("Nome do Banco"), QStringLiteral("Nº Cheque"), QStringLiteral("Vencto"),
         QStringLiteral("Valor"), QStringLiteral("Status")});
    lc->addWidget(grdcheques);
    lbltotal_cheques = new QLabel;
    lbltotal_cheques->setObjectName(QStringLiteral("lbltotal_cheques"));
    auto* lt = new QHBoxLayout;
    lt->addWidget(new QLabel(QStringLiteral("Total ==>")));
    lt->addWidget(lbltotal_cheques);
    lc->addLayout(lt);
    pgcprincipal->addTab(abaCheques, QStringLiteral(" Cheques Recebidos "));

    auto* abaMotivo = new QWidget;
    auto* lm = new QVBoxLayout(abaMotivo);
    lm->addWidget(new QLabel(QStringLiteral("Motivo no qual o Cliente foi Bloqueado")));
    memmotivo = new QPlainTextEdit(abaMotivo);
    memmotivo->setObjectName(QStringLiteral("memmotivo"));
    memmotivo->setReadOnly(true);
    lm->addWidget(memmotivo);
    pgcprincipal->addTab(abaMotivo, QStringLiteral(" Motivo do Cliente Bloqueado "));

    auto* botoes = new QHBoxLayout;
    btncontinuar = new QPushButton(QStringLiteral("F10 - Continuar"));
    btncontinuar->setObjectName(QStringLiteral("btncontinuar"));
    btncancelar = new QPushButton(QStringLiteral("Esc - Cancelar"));
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    botoes->addStretch();
    botoes->addWidget(btncontinuar);
    botoes->addWidget(btncancelar);
    raiz->addLayout(botoes);

    connect(btncontinuar, &QPushButton::clicked, this,
            [this] { executa([this] { continuar(); }); });
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    defineTecla(Qt::Key_F10, [this] { continuar(); });
    defineTecla(Qt::Key_Escape, [this] { reject(); });
    const auto filtro = [this](QRadioButton* r) {
        r->setChecked(true);
        carregaTitulos();
    };
    defineTecla(Qt::Key_F7, [this, filtro] { filtro(rbpendentes); });
    defineTecla(Qt::Key_F8, [this, filtro] { filtro(rbpagos); });
    defineTecla(Qt::Key_F9, [this, filtro] { filtro(rbtodos); });
}

void Tfrmcons_situacao_financeira_cliente::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    if (!analisado_) {
        analisado_ = true;
        executa([this] { analisa(); });
    }
}

void Tfrmcons_situacao_financeira_cliente::encerraComOk() {
    texto_retorno = QStringLiteral("ok");
    // Closed once the show has finished, so a caller's exec() returns at once.
    QTimer::singleShot(0, this, &QDialog::accept);
}

void Tfrmcons_situacao_financeira_cliente::analisa() {
    texto_retorno.clear();
    if (sitfEmpresa("USA_SENHA_RESTRICAO_FINANCEIRA") == QLatin1String("2") &&
        sitfEmpresa("NAO_USA_SENHA_RESTRICAO_CUPOM") == QLatin1String("2") &&
        situacao_financeira_no_cupom) {
        encerraComOk();
        return;
    }
    db::Statement st(
        dm->Firebird,
        "SELECT NOME, CLI_BLOQUEAR_VENDA_CREDIARIO, CLI_BLOQUEAR_VENDA_CHEQUE, "
        "CLI_MOTIVO_CLIENTE_BLOQUEADO, CLI_LIMITE_DEBITO_CREDIARIO, CLI_LIMITE_DEBITO_CHEQUE, "
        "CLI_NAO_COBRAR_JUROS_MENSAL, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, CLI_QUANTIDADE_DIAS_ATRASO "
        "FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = cliente_selecionado;
    st.execute();
    if (!st.next()) {
        encerraComOk();
        return;
    }
    const QString nome = st.field(0).asString();
    bloqueado_crediario_ = st.field(1).asString() == QLatin1String("2");
    bloqueado_cheque_ = st.field(2).asString() == QLatin1String("2");
    memmotivo->setPlainText(st.field(3).asString());
    const double limite_crediario = st.field(4).asDouble();
    const double limite_cheque = st.field(5).asDouble();
    taxa_ =
        st.field(6).asString() == QLatin1String("2") ? 0.0 : sitfEmpresaValor("TAXA_JUROS_MENSAL");
    regra_dias_ = st.field(7).asString() == QLatin1String("2") && st.field(8).asInteger() > 0;
    dias_regra_ = st.field(8).asInteger();
    st.close();
    carregaTitulos();

    const QString tipo = sitfEmpresa("TIPO_CONS_HISTORICO_CLIENTE");
    const bool consulta_atraso =
        tipo == QStringLiteral("Consulta Somente Títulos em Atrazo") ||
        tipo == QStringLiteral("Consulta o Limite de Débito e os Títulos em Atrazo");
    const bool consulta_limite =
        tipo == QStringLiteral("Consulta Somente o Limite de Débito do Cliente") ||
        tipo == QStringLiteral("Consulta o Limite de Débito e os Títulos em Atrazo");
    restricoes_.clear();
    if (analisa_limite_crediario && bloqueado_crediario_) {
        restricoes_ << kSitfRecuo + QStringLiteral("Bloqueado na Venda Crediário");
    }
    if (analisa_limite_cheque && bloqueado_cheque_) {
        restricoes_ << kSitfRecuo + QStringLiteral("Bloqueado na Venda com Cheque");
    }
    const bool em_atraso = regra_dias_ ? atrasado_ : (consulta_atraso && juros_total_ > 0);
    if (em_atraso) {
        restricoes_ << kSitfRecuo + QStringLiteral("Possuí R$ ") + sitfMoeda(total_vencido_) +
                           QStringLiteral(" reais em Atraso");
    }
    if (consulta_limite) {
        if (analisa_limite_crediario && limite_crediario > 0) {
            const double limite = arredonda_valor(limite_crediario);
            const double divida = arredonda_valor(divida_aberta_);
            const double venda = arredonda_valor(valor_venda_crediario);
            const double disponivel =
                limite >= arredonda_valor(venda + divida) ? arredonda_valor(limite - divida) : 0.0;
            if (venda > disponivel) {
                restricoes_ << kSitfRecuo +
                                   QStringLiteral(
                                       "O Cliente Atingiu o Limite de Débito no Crediário");
            }
        }
        if (analisa_limite_cheque && limite_cheque > 0) {
            const double disponivel = arredonda_valor(
                calcula_saldo_disponivel_cheque(cliente_selecionado, limite_cheque));
            if (arredonda_valor(valor_venda_cheque) > disponivel) {
                restricoes_ << kSitfRecuo +
                                   QStringLiteral("O Cliente Atingiu o Limite de Débito no Cheque");
            }
        }
    }
    if (restricoes_.isEmpty()) {
        encerraComOk();
        return;
    }
    const QString linha(70, QLatin1Char('='));
    const QString pergunta =
        QStringLiteral("O Cliente ") + nome + QStringLiteral(" encontra-se: \r\r") + linha +
        QStringLiteral("\r") + restricoes_.join(QStringLiteral("\r")) + QStringLiteral("\r") +
        linha + QStringLiteral("\r\rDesejas Consultar a Situação Financeira do Cliente ?");
    if (mostra_confirmacao(pergunta)) {
        pgcprincipal->setTabVisible(2, bloqueado_crediario_ || bloqueado_cheque_);
        pgcprincipal->setCurrentIndex(0);
        return;
    }
    if (sitfEmpresa("USA_SENHA_RESTRICAO_FINANCEIRA") == QLatin1String("1") ||
        !situacao_financeira_na_venda) {
        texto_retorno = QStringLiteral("ok");
    }
    QTimer::singleShot(0, this, &QDialog::reject);
}

void Tfrmcons_situacao_financeira_cliente::carregaTitulos() {
    const char* evento = rbpagos->isChecked()   ? "Pago"
                         : rbtodos->isChecked() ? "Todos"
                                                : "Pendente";
    const QDate hoje = relogio().date();
    const int carencia = static_cast<int>(sitfEmpresaValor("DIAS_ATRAZO_TAXA_JUROS_MENSAL"));
    const auto consulta = [](const char* ev, const char* campos) {
        auto st = std::make_unique<db::Statement>(
            dm->Firebird,
            std::string("SELECT ") + campos +
                " FROM PRO_MOV_CONTAS_RECEBER(:EVENTO, :EMPRESA, :CAIXA, :DOCUMENTO, :CLIENTE, "
                ":NUMERO, :SERIE, :PARCELA)");
        st->param("EVENTO") = QString::fromLatin1(ev);
        st->param("EMPRESA") = empresa_atual;
        st->param("CAIXA") = db::Value();
        st->param("DOCUMENTO") = db::Value();
        st->param("CLIENTE") = cliente_selecionado;
        st->param("NUMERO") = db::Value();
        st->param("SERIE") = db::Value();
        st->param("PARCELA") = db::Value();
        st->execute();
        return st;
    };
    try {
        auto st =
            consulta(evento,
                     "DOCUMENTO, NUMERO, PARCELA, EMISSAO, VENCIMENTO, VALOR, VALOR_PAGO, "
                     "ULTIMA_DATA_PAGAMENTO, "
                     "JUROS_PAGO, DESCONTO_CONCEDIDO, SALDO, REFERENCIA, OBSERVACAO, CONVENIO");
        struct Linha {
            QStringList textos;
            QDate vencimento;
            bool aberto;
        };
        std::vector<Linha> linhas;
        double saldo = 0;
        divida_aberta_ = total_vencido_ = juros_total_ = 0;
        atrasado_ = false;
        while (st->next()) {
            const QDate venc = st->field(4).asDate();
            const QDate pagto = st->field(7).asDate();
            const double s = st->field(10).asDouble();
            const JurosTitulo j = calcula_juros_titulo(s, venc, pagto, hoje, taxa_, carencia);
            saldo += j.saldo_atual;
            if (st->field(13).asInteger() <= 0) {
                divida_aberta_ += j.saldo_atual;
            }
            juros_total_ += j.juros_atual;
            if (venc.isValid() && venc < hoje) {
                total_vencido_ += j.saldo_atual;
            }
            if (regra_dias_ && venc.isValid() && venc.daysTo(hoje) > dias_regra_) {
                atrasado_ = true;
            }
            const auto data = [](const QDate& d) {
                return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
            };
            linhas.push_back(
                {{st->field(0).asString(), QString::number(st->field(1).asInteger()),
                  QString::number(st->field(2).asInteger()), data(st->field(3).asDate()),
                  data(venc), sitfMoeda(st->field(5).asDouble()),
                  sitfMoeda(st->field(6).asDouble()), data(pagto),
                  sitfMoeda(st->field(8).asDouble()), sitfMoeda(st->field(9).asDouble()),
                  j.dias_atrazo < 1 ? QString() : QString::number(j.dias_atrazo),
                  sitfMoeda(j.juros_atual), sitfMoeda(j.saldo_atual), st->field(11).asString(),
                  st->field(12).asString()},
                 venc,
                 s > 0});
        }
        st.reset();
        std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
            return a.vencimento < b.vencimento;
        });
        grdcontas_receber->setRowCount(static_cast<int>(linhas.size()));
        for (int r = 0; r < static_cast<int>(linhas.size()); ++r) {
            const QColor cor = linhas[r].aberto ? (linhas[r].vencimento < hoje ? QColor(Qt::red)
                                                                               : QColor(Qt::black))
                                                : QColor(128, 0, 128);
            for (int c = 0; c < linhas[r].textos.size(); ++c) {
                auto* cel = sitfCelula(linhas[r].textos[c]);
                cel->setForeground(cor);
                grdcontas_receber->setItem(r, c, cel);
            }
        }
        lblatraso->setText(sitfMoeda(total_vencido_));
        lblsaldo->setText(sitfMoeda(saldo));
        lbljuros->setText(sitfMoeda(juros_total_));
        double total = 0;
        auto tt = consulta("Total Titulo", "VALOR");
        while (tt->next()) {
            total += tt->field(0).asDouble();
        }
        lbltotal_titulos->setText(sitfMoeda(total));
    } catch (const std::exception& erro) {
        grava_log_erro_ecf(objectName(), QString::fromUtf8(erro.what()));
        mostra_mensagem(QString::fromUtf8(erro.what()));
    }
    carregaCheques();
}

void Tfrmcons_situacao_financeira_cliente::carregaCheques() {
    try {
        db::Statement st(
            dm->Firebird,
            "SELECT CH.NUMERO, CH.TITULAR, B.NOME, CH.NUMERO_CHEQUE, CH.VENCIMENTO, CH.VALOR, "
            "CH.STATUS "
            "FROM MOV_CHEQUE_RECEBIDO CH LEFT JOIN CAD_BANCO B ON B.CADASTRO = CH.BANCO "
            "WHERE CH.EMPRESA = :EMPRESA AND CH.CLIENTE = :CLIENTE ORDER BY CH.VENCIMENTO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CLIENTE") = cliente_selecionado;
        st.execute();
        grdcheques->setRowCount(0);
        double total = 0;
        while (st.next()) {
            const int r = grdcheques->rowCount();
            grdcheques->insertRow(r);
            const QDate v = st.field(4).asDate();
            grdcheques->setItem(r, 0, sitfCelula(QString::number(st.field(0).asInteger())));
            grdcheques->setItem(r, 1, sitfCelula(st.field(1).asString()));
            grdcheques->setItem(r, 2, sitfCelula(st.field(2).asString()));
            grdcheques->setItem(r, 3, sitfCelula(st.field(3).asString()));
            grdcheques->setItem(
                r, 4,
                sitfCelula(v.isValid() ? v.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
            grdcheques->setItem(r, 5, sitfCelula(sitfMoeda(st.field(5).asDouble())));
            grdcheques->setItem(r, 6, sitfCelula(st.field(6).asString()));
            total += st.field(5).asDouble();
        }
        lbltotal_cheques->setText(sitfMoeda(total));
    } catch (const std::exception& erro) {
        grava_log_erro_ecf(objectName(), QString::fromUtf8(erro.what()));
        mostra_mensagem(QString::fromUtf8(erro.what()));
    }
}

void Tfrmcons_situacao_financeira_cliente::continuar() {
    if (sitfEmpresa("USA_SENHA_RESTRICAO_FINANCEIRA") != QLatin1String("2") ||
        !situacao_financeira_na_venda || confirma_senha_prevencao()) {
        texto_retorno = QStringLiteral("ok");
        accept();
    }
}

}  // namespace zx
