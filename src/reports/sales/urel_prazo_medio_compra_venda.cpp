#include "reports/sales/telas_relatorios_vendas.h"

#include "app/registro_telas.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>
#include <string>

namespace zx::relatorios_vendas {
namespace prazo_medio {

using report::Align;
using Tipo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmrel_prazo_medio_compra_venda");
const QString kTitulo = QStringLiteral("Relatório do Prazo Médio das Compras e Vendas");
const QString kDinheiro = QStringLiteral(",0.00");
constexpr int kFaixas = 12;
constexpr int kDiasFaixa = 30;
const char* const kColunasValor[] = {"TOTAL_COMPRAS", "PERCENTUAL_COMPRAS", "TOTAL_VENDAS", "PERCENTUAL_VENDAS"};

// " A Vista", eleven ranges of thirty days (" 01 à  30 Dias" ... "271 à 300 Dias") and the rest.
QString rotulo_faixa(int seq) {
    if (seq == 1) {
        return QStringLiteral(" A Vista");
    }
    if (seq == kFaixas) {
        return QStringLiteral(" Mais de 300 Dias");
    }
    const int primeiro = (seq - 2) * kDiasFaixa + 1;
    const int ultimo = (seq - 1) * kDiasFaixa;
    return completa_espacos_esquerda(completa_zeros_esquerda(QString::number(primeiro), 2), 3) +
           QStringLiteral(" à ") + completa_espacos_esquerda(QString::number(ultimo), 3) + QStringLiteral(" Dias");
}

// The range of a title by its days from issue to due date. A purchase due on or before its
// issue is cash; a credit sale due that same day is in the first range, one due before it
// among the longest.
int faixa(int dias, bool venda) {
    if (dias <= 0 && !venda) {
        return 1;
    }
    if (dias < 0 || dias > (kFaixas - 2) * kDiasFaixa) {
        return kFaixas;
    }
    return dias == 0 ? 2 : 2 + (dias - 1) / kDiasFaixa;
}

// A side's value and its value weighted by days.
struct Lado {
    double valor = 0;
    double ponderado = 0;
    QString prazo_medio() const { return ui::formataNumero(valor == 0 ? 0.0 : ponderado / valor, kDinheiro); }
};

// The days, value and days x value of the titles, per number of days.
const char* const kPorDias =
    "SELECT (T.VENCIMENTO - T.EMISSAO) DIAS, SUM(T.VALOR) VALOR, SUM((T.VENCIMENTO - T.EMISSAO) * T.VALOR) TOTAL";
const char* const kVendas = "  AND (T.DOCUMENTO = :DOCUMENTO_01 OR T.DOCUMENTO = :DOCUMENTO_02)";

forms::DeclaracaoRelatorio declaracao_prazo_medio() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::A;
    d.grade = true;
    // Payables and receivables are both read as T: one filter for the two.
    d.alias = QStringLiteral("T");
    forms::FiltroData data;
    data.obrigatorio = true;
    data.coluna = QStringLiteral("T.EMISSAO");
    d.datas = {data};
    d.colunas = {{QStringLiteral("Prazo"), "PRAZO", 200},
                 {QStringLiteral("Total Compras"), "TOTAL_COMPRAS", 110, Align::Right, kDinheiro},
                 {QStringLiteral("% Compras"), "PERCENTUAL_COMPRAS", 80, Align::Right, kDinheiro},
                 {QStringLiteral("Total Vendas"), "TOTAL_VENDAS", 110, Align::Right, kDinheiro},
                 {QStringLiteral("% Vendas"), "PERCENTUAL_VENDAS", 80, Align::Right, kDinheiro}};
    return d;
}

QLineEdit* campo_total(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(110);
    return e;
}

class Tfrmrel_prazo_medio_compra_venda : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_prazo_medio_compra_venda(QWidget* pai) : forms::JanelaRelatorio(declaracao_prazo_medio(), pai) {
        edttotal_compra_ = campo_total(this, "edttotal_compra");
        edttotal_venda_ = campo_total(this, "edttotal_venda");
        edtprazo_medio_compra_ = campo_total(this, "edtprazo_medio_compra");
        edtprazo_medio_venda_ = campo_total(this, "edtprazo_medio_venda");
        // The family's totals row, which sums no column here, holds the two sides instead.
        auto* principal = static_cast<QVBoxLayout*>(layout());
        for (int i = 0; i < principal->count(); ++i) {
            QLayout* linha = principal->itemAt(i)->layout();
            QLabel* rotulo = nullptr;
            for (int k = 0; linha && k < linha->count(); ++k) {
                auto* l = qobject_cast<QLabel*>(linha->itemAt(k)->widget());
                if (l && l->text() == QStringLiteral("Totais ==>")) {
                    rotulo = l;
                }
            }
            if (!rotulo) {
                continue;
            }
            rotulo->setText(QStringLiteral("Total ==>"));
            linha->addWidget(edttotal_compra_);
            linha->addWidget(edttotal_venda_);
            auto* prazos = new QHBoxLayout;
            prazos->addStretch();
            prazos->addWidget(new QLabel(QStringLiteral("Prazo Médio (Dias) ==>"), this));
            prazos->addWidget(edtprazo_medio_compra_);
            prazos->addWidget(edtprazo_medio_venda_);
            principal->insertLayout(i + 1, prazos);
            break;
        }
    }

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"SEQ", Tipo::Integer});
        t.addFieldDef({"PRAZO", Tipo::String, 20});
        for (const char* campo : kColunasValor) {
            t.addFieldDef({campo, Tipo::Float});
        }
        t.addIndex("IDXSEQ", "SEQ");
        t.setIndexName("IDXSEQ");
    }

    void limpa_membro() override {
        edtprazo_medio_compra_->clear();
        edtprazo_medio_venda_->clear();
    }

    void filtra_dados() override {
        db::ClientDataSet& t = tbtemp();
        t.setIndexName("IDXSEQ");
        for (int seq = 1; seq <= kFaixas; ++seq) {
            t.append();
            t.fieldByName("SEQ").setValue(seq);
            t.fieldByName("PRAZO").setValue(db::Value(rotulo_faixa(seq)));
            for (const char* campo : kColunasValor) {
                t.fieldByName(campo).setValue(0.0);
            }
            t.post();
        }
        const std::string filtro = filtro_relatorio.toStdString();

        // Purchases: the payables of purchase invoices; a cash title weighs as one day.
        Lado compras;
        auto pagar = prepara(kPorDias + std::string(" FROM MOV_CONTAS_PAGAR T") + filtro +
                             "  AND T.DOCUMENTO = :DOCUMENTO GROUP BY 1");
        pagar->param("DOCUMENTO") = db::Value(QStringLiteral("NF"));
        soma_por_dias(*pagar, false, compras);

        // Sales of coupons and invoices: cash and down payments (one day each), then credit.
        Lado vendas;
        auto vista = prepara("SELECT SUM(T.VALOR) FROM MOV_CONTAS_RECEBER T" + filtro +
                             "  AND (T.ENTRADA = :SIM OR T.A_VISTA = :SIM)" + kVendas);
        vincula_vendas(*vista, "SIM", "2");
        vista->execute();
        if (vista->next() && vista->field(0).asDouble() > 0) {
            vendas.valor = vendas.ponderado = vista->field(0).asDouble();
            soma_faixa(1, "TOTAL_VENDAS", vendas.valor);
        }
        auto prazo = prepara(kPorDias + std::string(" FROM MOV_CONTAS_RECEBER T") + filtro +
                             "  AND T.ENTRADA = :NAO AND T.A_VISTA = :NAO" + kVendas + " GROUP BY 1");
        vincula_vendas(*prazo, "NAO", "1");
        soma_por_dias(*prazo, true, vendas);

        // Each range's share of its side, from the stored range value.
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            t.fieldByName("PERCENTUAL_COMPRAS").setValue(participacao(t.fieldByName("TOTAL_COMPRAS").asFloat(), compras.valor));
            t.fieldByName("PERCENTUAL_VENDAS").setValue(participacao(t.fieldByName("TOTAL_VENDAS").asFloat(), vendas.valor));
            t.post();
        }
        edttotal_compra_->setText(ui::formataNumero(compras.valor, kDinheiro));
        edttotal_venda_->setText(ui::formataNumero(vendas.valor, kDinheiro));
        edtprazo_medio_compra_->setText(compras.prazo_medio());
        edtprazo_medio_venda_->setText(vendas.prazo_medio());
        t.first();
    }

    // Below the four sums, the two average terms as the window shows them.
    void ajusta_relatorio(report::Report& r) override {
        report::Band& resumo = r.band(QStringLiteral("resumo"));
        report::Element& total = r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral"));
        const report::Font fonte = total.font;
        const double inicio = r.element(QStringLiteral("detalhe"), QStringLiteral("qrdtotal_compras")).rect.left();
        total.rect = QRectF(0, 4, inicio - 5, 13);
        for (const char* nome : kColunasValor) {
            const QString campo = QString::fromLatin1(nome);
            const QRectF coluna = r.element(QStringLiteral("detalhe"), QStringLiteral("qrd") + campo.toLower()).rect;
            r.addTotal(QStringLiteral("total_") + campo, campo);
            resumo.add(report::Element::totalField(QStringLiteral("qrt") + campo.toLower(),
                                                   {coluna.left(), 4, coluna.width(), 13},
                                                   QStringLiteral("total_") + campo, kDinheiro, fonte));
        }
        resumo.add(report::Element::label(QStringLiteral("qrlprazo_medio"), {0, 20, inicio - 5, 13},
                                          QStringLiteral("P.R.A.Z.O.  M.É.D.I.O. ==>"), fonte, Align::Right));
        const auto prazo = [&](const char* campo, const QLineEdit* origem) {
            const QRectF coluna = r.element(QStringLiteral("detalhe"), QLatin1String(campo)).rect;
            resumo.add(report::Element::label(QLatin1String(campo) + QStringLiteral("_prazo"),
                                              {coluna.left(), 20, coluna.width(), 13}, origem->text(), fonte,
                                              Align::Right));
        };
        prazo("qrdtotal_compras", edtprazo_medio_compra_);
        prazo("qrdtotal_vendas", edtprazo_medio_venda_);
        resumo.height = 36;
    }

private:
    // Titles of coupons and invoices, with the cash and down-payment flags ("1" no, "2" yes).
    static void vincula_vendas(db::Statement& st, const char* parametro, const char* marca) {
        st.param("DOCUMENTO_01") = db::Value(QStringLiteral("CF"));
        st.param("DOCUMENTO_02") = db::Value(QStringLiteral("NF"));
        st.param(parametro) = db::Value(QString::fromLatin1(marca));
    }

    // Titles per number of days into their ranges and their side's sums. A purchase due on or
    // before its issue weighs one day; a credit sale weighs its days, none or fewer than none.
    void soma_por_dias(db::Statement& st, bool venda, Lado& lado) {
        st.execute();
        while (st.next()) {
            const int dias = st.field(0).isNull() ? 0 : st.field(0).asInteger();
            const double valor = st.field(1).asDouble();
            soma_faixa(faixa(dias, venda), venda ? "TOTAL_VENDAS" : "TOTAL_COMPRAS", valor);
            lado.valor += valor;
            lado.ponderado += venda || dias > 0 ? st.field(2).asDouble() : valor;
        }
    }

    // The range's stored value grows by `valor`, rounded as it is stored.
    void soma_faixa(int seq, const char* campo, double valor) {
        mescla("SEQ", seq);
        db::Field& f = tbtemp().fieldByName(campo);
        f.setValue(arredonda(f.asFloat() + valor));
        tbtemp().post();
    }

    static double participacao(double valor, double total) { return total == 0 ? 0.0 : arredonda(valor * (100 / total)); }

    QLineEdit* edttotal_compra_;
    QLineEdit* edttotal_venda_;
    QLineEdit* edtprazo_medio_compra_;
    QLineEdit* edtprazo_medio_venda_;
};

}  // namespace prazo_medio

void registra_prazo_medio_compra_venda() {
    registerScreen(prazo_medio::kTela, prazo_medio::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<prazo_medio::Tfrmrel_prazo_medio_compra_venda>(pai);
    });
}

}  // namespace zx::relatorios_vendas
