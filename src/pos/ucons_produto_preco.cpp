/*
 * Shows a product's sale price and works out the total for a quantity typed by the operator or
 * read from a serial scale. Leaving the product field runs a lookup whose order depends on company
 * settings, and a hit refills every field through mostra_produto. Leaving the quantity or price
 * field recalculates the total, as does a scale reading, which arrives by callback. Refusals show
 * a message and throw Abort, which ends the current action, so focus and field contents are set
 * before the throw. The event filter decides when these steps run and keeps the lookup from
 * running twice for one key press.
 */
#include "pos/ucons_produto_preco.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/paineis_menu.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/numero_editado.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <utility>

namespace zx {

namespace {

// codigo is the text put back in the product field: the barcode after a barcode lookup, otherwise
// the product code.
struct ProdutoPreco {
    QString codigo;
    QString descricao;
    double preco = 0;
};

// Chooses the data module whose company row is read, and decides whether edtvalorExit may
// truncate.
bool modo_frente_caixa() {
    return origem_dados == QLatin1String("Frente Caixa");
}

// A column of the company row of the data module in use; empty when it cannot be read.
QString empresa_preco(const char* coluna) {
    db::ClientDataSet* e = nullptr;
    if (modo_frente_caixa()) {
        e = dm_frente_caixa ? &dm_frente_caixa->qryempresa : nullptr;
    } else {
        e = dm ? &dm->qryempresa : nullptr;
    }
    // An unset module, a closed or empty dataset and an unknown column all give an empty string.
    // Comparisons with a setting's value then fail, and the callers take their default branch.
    const db::Field* f = e && e->active() && !e->isEmpty() ? e->findField(coluna) : nullptr;
    return f ? f->asString() : QString();
}

// A column of the till's row; empty when it cannot be read.
QString caixa_balanca(const char* coluna) {
    // Reads the till module whatever origem_dados says. A null column counts as empty, which toInt
    // later turns into 0.
    db::ClientDataSet* c = dm_frente_caixa ? &dm_frente_caixa->cdsfrente_caixa : nullptr;
    const db::Field* f = c && c->active() && !c->isEmpty() ? c->findField(coluna) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// The lookups go where the till reads its products from at this moment.
std::optional<ProdutoPreco> busca_produto(const char* sql, const char* parametro,
                                          const QVariant& valor, bool por_barra) {
    // The statements passed in must share one column order: product code, description, price and,
    // when por_barra is true, the barcode as a fourth column.
    db::Statement st(obtem_conexao_frente_caixa(), sql);
    st.param("EMPRESA") = empresa_atual;
    // por_codigo passes an int and the other lookups pass text; each is bound as its own type.
    if (valor.typeId() == QMetaType::Int) {
        st.param(parametro) = valor.toInt();
    } else {
        st.param(parametro) = valor.toString();
    }
    st.execute();
    // A row whose product code is below 1 is treated the same as no row.
    if (!st.next() || st.field(0).asInteger() < 1) {
        return std::nullopt;
    }
    return ProdutoPreco{por_barra ? st.field(3).asString() : st.field(0).asString(),
                        st.field(1).asString(), st.field(2).asDouble()};
}

std::optional<ProdutoPreco> por_codigo(const QString& texto) {
    bool ok = false;
    // Text that is empty, not a number or too large for an int ends here without a query. A
    // 13-digit barcode overflows, so it is never tried as a product code.
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return busca_produto(
        "SELECT CADASTRO, DESCRICAO, PRECO_VENDA FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND "
        "CADASTRO = :CADASTRO",
        "CADASTRO", codigo, false);
}

std::optional<ProdutoPreco> por_barra(const QString& texto) {
    return busca_produto(
        "SELECT FIRST 1 B.PRODUTO, P.DESCRICAO, P.PRECO_VENDA, B.CODIGO_BARRA FROM "
        "CAD_IT_PRODUTO_CODIGO_BARRA B JOIN CAD_PRODUTO P ON P.EMPRESA = B.EMPRESA AND "
        "P.CADASTRO = B.PRODUTO WHERE B.EMPRESA = :EMPRESA AND B.CODIGO_BARRA = :CODIGO_BARRA",
        "CODIGO_BARRA", texto, true);
}

std::optional<ProdutoPreco> por_referencia(const QString& texto) {
    return busca_produto(
        "SELECT FIRST 1 CADASTRO, DESCRICAO, PRECO_VENDA FROM CAD_PRODUTO WHERE EMPRESA = "
        ":EMPRESA AND REFERENCIA = :REFERENCIA",
        "REFERENCIA", texto, false);
}

// Empty or unreadable text counts as zero, which makes the total zero instead of raising an error.
double numero(const QLineEdit* e) {
    return ui::leNumero(e->text()).value_or(0);
}

QLineEdit* campo_preco(QWidget* pai, const char* nome, bool somente_leitura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somente_leitura);
    e->setAlignment(Qt::AlignRight);
    ui::aplicaEstiloFoco(e);
    return e;
}

}  // namespace

Tfrmcons_produto_preco::Tfrmcons_produto_preco(QWidget* parent) : ui::Janela(parent) {
    setObjectName(QStringLiteral("frmcons_produto_preco"));
    setWindowTitle(QStringLiteral("Consulta do Preço de Venda do Produto"));
    titulo_tela_atual = windowTitle();

    imgfundo_ = new QLabel(this);
    imgfundo_->setObjectName(QStringLiteral("imgfundo"));
    edtproduto_ = new QLineEdit(this);
    edtproduto_->setObjectName(QStringLiteral("edtproduto"));
    ui::aplicaEstiloFoco(edtproduto_);
    ui::aplicaMaiusculas(edtproduto_);
    edtdescricao_produto_ = new QLineEdit(this);
    edtdescricao_produto_->setObjectName(QStringLiteral("edtdescricao_produto"));
    edtdescricao_produto_->setReadOnly(true);
    edtdescricao_produto_->setFocusPolicy(Qt::NoFocus);
    edtquantidade_ = campo_preco(this, "edtquantidade", false);
    edtvalor_ = campo_preco(this, "edtvalor", true);
    edttotal_ = campo_preco(this, "edttotal", true);
    btnsair_ = new QPushButton(QStringLiteral("Sair"), this);
    btnsair_->setObjectName(QStringLiteral("btnsair"));
    // QDialog gives Enter to an auto-default button, so without this Enter in a field could press
    // Sair and close the window.
    btnsair_->setAutoDefault(false);
    connect(btnsair_, &QPushButton::clicked, this, [this] { close(); });

    auto* g = new QGridLayout;
    int linha = 0;
    // The label and its widget share a row; linha moves on after the second one is placed.
    const auto rotulo = [&](const QString& texto, QWidget* w) {
        g->addWidget(new QLabel(texto, this), linha, 0);
        g->addWidget(w, linha++, 1);
    };
    rotulo(QStringLiteral("Produto"), edtproduto_);
    rotulo(QStringLiteral("Descrição do Produto"), edtdescricao_produto_);
    rotulo(QStringLiteral("Quantidade  (UN)"), edtquantidade_);
    rotulo(QStringLiteral("Valor Unitário  R$"), edtvalor_);
    rotulo(QStringLiteral("Total Produto  R$"), edttotal_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(imgfundo_);
    l->addLayout(g);
    l->addWidget(btnsair_, 0, Qt::AlignRight);
    setTabOrder(edtproduto_, edtquantidade_);
    setTabOrder(edtquantidade_, edtvalor_);
    setTabOrder(edtvalor_, edttotal_);
    setTabOrder(edttotal_, btnsair_);
    resize(560, 300);

    // The total is left out because it is just a result: leaving it recalculates nothing.
    for (QLineEdit* e : {edtproduto_, edtquantidade_, edtvalor_}) {
        e->installEventFilter(this);
    }
    defineTecla(Qt::Key_F2, [this] { le_balanca(); });
    // The callback captures this, which holds because zxbalanca is a member and goes away with the
    // window.
    zxbalanca.LePeso = [this](double peso) { zxbalancaLePeso(peso); };
}

Tfrmcons_produto_preco::~Tfrmcons_produto_preco() {
    // A reading that ends in an exception can skip the desativar at the end of le_balanca, so the
    // scale is released here as well.
    zxbalanca.desativar();
}

void Tfrmcons_produto_preco::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    // Showing the window again after the first time must not reload the product over what the
    // operator has typed.
    if (!mostrada_) {
        mostrada_ = true;
        executa([this] { FormShow(); });
    }
}

bool Tfrmcons_produto_preco::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && alvo == edtproduto_) {
        edtproduto_->selectAll();
    } else if (evento->type() == QEvent::KeyPress && alvo == edtproduto_) {
        // A key that moves on runs the lookup first: a refusal keeps the focus where it is.
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // These are the keys that leave the field. Returning true on a refusal swallows the key,
        // so the focus does not move.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab ||
            tecla == Qt::Key_Backtab || tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            // Stays false when edtprodutoExit throws, because the assignment after that call is
            // then never reached.
            bool achou = false;
            executa([this, &achou] {
                edtprodutoExit();
                achou = true;
            });
            if (!achou) {
                return true;
            }
            // Tells the FocusOut this key is about to cause that the lookup is done; without it
            // the same query would run a second time.
            saida_feita_ = true;
        }
    } else if (evento->type() == QEvent::FocusOut && isVisible()) {
        if (alvo == edtproduto_) {
            // Reads and clears the flag in one step, so leaving later by mouse runs the lookup
            // again. The isVisible test above keeps a focus loss during closing from starting one.
            if (!std::exchange(saida_feita_, false)) {
                executa([this] { edtprodutoExit(); });
            }
        } else if (alvo == edtquantidade_) {
            executa([this] { edtquantidadeExit(); });
        } else if (alvo == edtvalor_) {
            executa([this] { edtvalorExit(); });
        }
    } else if (evento->type() == QEvent::KeyPress && alvo == edtquantidade_) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // The dot key, as found on numeric keypads, enters the decimal comma: typing 1.5 gives
        // 1,5. The event is consumed so the dot itself is not inserted.
        if (k->text() == QLatin1String(".")) {
            edtquantidade_->insert(QStringLiteral(","));
            return true;
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

void Tfrmcons_produto_preco::FormShow() {
    carrega_fundo_tela_frente_caixa(objectName(), imgfundo_);
    // codigo_retorno brings the product code in from the caller. When it matches nothing the
    // fields stay as they are, with no message.
    if (const auto p = por_codigo(QString::number(codigo_retorno))) {
        mostra_produto(p->codigo, p->descricao, p->preco);
    }
    edtquantidade_->setFocus();
}

void Tfrmcons_produto_preco::mostra_produto(const QString& codigo, const QString& descricao,
                                            double preco) {
    edtproduto_->setText(codigo);
    edtdescricao_produto_->setText(descricao);
    // Each product found puts the quantity back to 1, which is why the total below is simply the
    // unit price. A quantity typed for the previous product is lost on purpose of this reset.
    edtquantidade_->setText(ui::formataNumero(1, QStringLiteral(",0.000")));
    // The price is shown in two decimals but stands for the stored one: the total is worked on it.
    ui::mostraNumero(edtvalor_, preco, 2);
    edttotal_->setText(ui::formataNumero(preco, QStringLiteral(",0.00")));
}

// Chooses the lookup from two company settings, the reference setting taking precedence over the
// barcode type. A product field left unchanged is looked up again too, and its quantity returns to
// 1.
void Tfrmcons_produto_preco::edtprodutoExit() {
    const QString texto = edtproduto_->text();
    const QString tipo = empresa_preco("TIPO_CODIGO_BARRAS");
    std::optional<ProdutoPreco> achado;
    if (empresa_preco("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
        achado = por_referencia(texto);
        if (!achado) {
            achado = por_codigo(texto);
        }
    } else if (tipo == QLatin1String("Simples")) {
        // The barcode search uses the text passed through completa_zeros_esquerda with 13, while
        // the fallback by product code uses it exactly as typed.
        achado = por_barra(completa_zeros_esquerda(texto, 13));
        if (!achado) {
            achado = por_codigo(texto);
        }
    } else if (tipo == QLatin1String("Grade")) {
        // Unlike its neighbours, this type has no fallback to the product code: a text that is not
        // a barcode is refused.
        achado = por_barra(texto);
    } else if (tipo == QStringLiteral("Nº Série")) {
        achado = por_barra(texto);
        if (!achado) {
            achado = por_codigo(texto);
        }
    } else {
        achado = por_codigo(texto);
    }
    if (!achado) {
        toca_aviso_sonoro();
        mostra_mensagem(QStringLiteral("Produto não Informado ou Inexistente. Verifique..."));
        // The focus is pulled back before the throw because a mouse click may already have moved
        // it elsewhere.
        edtproduto_->setFocus();
        edtproduto_->selectAll();
        throw Abort();
    }
    mostra_produto(achado->codigo, achado->descricao, achado->preco);
}

// The value "2" turns truncation on. A company row that cannot be read gives an empty string, and
// so rounding.
bool Tfrmcons_produto_preco::trunca_venda() const {
    return empresa_preco("UTILIZA_TRUNCAMENTO_VENDA") == QLatin1String("2");
}

void Tfrmcons_produto_preco::calcula_total(bool trunca) {
    // The price comes from the stored value behind the field, not from its text. A price of 1.999
    // shows as 2,00, yet ten units make 19,99 and not 20,00.
    const double total =
        numero(edtquantidade_) * ui::numeroEditado(edtvalor_, 2).valor.value_or(0);
    // With trunca the extra decimals are dropped and otherwise they round: a total of 5.997
    // becomes 5,99 or 6,00.
    edttotal_->setText(trunca ? formata_valor_duas_casas(total)
                              : ui::formataNumero(total, QStringLiteral(",0.00")));
}

void Tfrmcons_produto_preco::edtquantidadeExit() {
    calcula_total(trunca_venda());
}

// On the server the unit price always rounds, as the till's own sale does not.
void Tfrmcons_produto_preco::edtvalorExit() {
    calcula_total(modo_frente_caixa() && trunca_venda());
}

void Tfrmcons_produto_preco::le_balanca() {
    const QString usa = caixa_balanca("UTILIZA_BALANCA");
    // An empty setting counts as "1", so F2 does nothing unless the till's row holds "2".
    if ((usa.isEmpty() ? QStringLiteral("1") : usa) != QLatin1String("2")) {
        return;
    }
    // A scale left active by an interrupted reading is closed before its settings change.
    if (zxbalanca.ativo()) {
        zxbalanca.desativar();
    }
    // A model text other than these two leaves zxbalanca.modelo with the value it already had.
    const QString modelo = caixa_balanca("MODELO_BALANCA");
    if (modelo == QLatin1String("TOLEDO")) {
        zxbalanca.modelo = os::ModeloBalanca::Toledo;
    } else if (modelo == QLatin1String("TOLEDO 2180")) {
        zxbalanca.modelo = os::ModeloBalanca::Toledo2090;
    }
    // The columns hold positions, not the settings themselves. Anything outside the enum's range
    // falls back to 0 before the cast; a parity of 7, for example, becomes 0.
    const int paridade = caixa_balanca("PARIDADE_BALANCA").toInt();
    zxbalanca.paridade =
        static_cast<os::ParidadeSerial>(paridade >= 0 && paridade <= 4 ? paridade : 0);
    const int parada = caixa_balanca("BITSPARADA_BALANCA").toInt();
    zxbalanca.bits_parada = static_cast<os::BitsParada>(parada >= 0 && parada <= 2 ? parada : 0);
    // "0" means 7 data bits; other values, the empty one included, mean 8. The speed below works
    // alike: "0" is 2400, "1" is 4800 and the rest 9600.
    zxbalanca.bits_dados = caixa_balanca("DATABITS_BALANCA") == QLatin1String("0") ? 7 : 8;
    const QString baud = caixa_balanca("BAUDRATE_BALANCA");
    zxbalanca.baud = baud == QLatin1String("0") ? 2400 : baud == QLatin1String("1") ? 4800 : 9600;
    // The stored port counts from zero, so "0" or an empty column is COM1 and "2" is COM3. That
    // name is then the key that finds the device in the ini file.
    zxbalanca.porta = QStringLiteral("COM%1").arg(caixa_balanca("PORTA_BALANCA").toInt() + 1);
    zxbalanca.dispositivo =
        ArquivoIni(caminho_arquivo_ini()).le(QStringLiteral("Balanca"), zxbalanca.porta).trimmed();
    try {
        // Settings are complete by this point, as the port is opened with the values assigned
        // above.
        zxbalanca.ativar();
    } catch (const os::ErroPortaBalanca& e) {
        // A missing or busy scale is the operator's to see to, not a program error.
        toca_aviso_sonoro();
        mostra_mensagem(QStringLiteral("Balança não encontrada na porta ") + e.porta() +
                        QStringLiteral(". Verifique..."));
        throw Abort();
    }
    // The weight is delivered to zxbalancaLePeso through the LePeso callback, not taken from this
    // call.
    zxbalanca.le_peso(2000);
    zxbalanca.desativar();
}

void Tfrmcons_produto_preco::zxbalancaLePeso(double peso) {
    if (peso > 0) {
        edtquantidade_->setText(ui::formataNumero(peso, QStringLiteral("0.000")));
        // Setting the text from code causes no FocusOut, so the total has to be recalculated
        // explicitly.
        edtquantidadeExit();
        return;
    }
    toca_aviso_sonoro();
    // Without a positive weight, the last reading serves as a status code once its fraction is cut
    // off. A code not listed here gives the sound but no message.
    switch (static_cast<int>(std::trunc(zxbalanca.ultimo_peso_lido()))) {
        case 0:
            mostra_mensagem(QStringLiteral("TimeOut !\r\nColoque o produto sobre a Balança!"));
            break;
        case -1:
            mostra_mensagem(QStringLiteral("Peso Instavel ! \r\nTente Nova Leitura"));
            break;
        case -2:
            mostra_mensagem(QStringLiteral("Peso Negativo !"));
            break;
        case -10:
            mostra_mensagem(QStringLiteral("Sobrepeso !"));
            break;
        default:
            break;
    }
    // The quantity returns to 1 with its total, so a previous weight does not stay beside a failed
    // reading.
    edtquantidade_->setText(ui::formataNumero(1, QStringLiteral("0.000")));
    edtquantidadeExit();
    edtproduto_->setFocus();
    edtproduto_->selectAll();
    throw Abort();
}

}  // namespace zx
