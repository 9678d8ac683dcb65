// The purchase invoice's totals: typed in its tax box or freight-bill box, checked one column
// at a time, and spread over the lines at the save.

#include "purchasing/totais_nota_compra.h"

#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"
#include "platform/ui/ligacao_campo.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/partes_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "sales/campos_item_nota.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace zx {

namespace {

using EstadoTotais = db::ClientDataSet::State;

const QString kServicoTotais = QStringLiteral("Serviço");

// A header total typed in the window: a text that is not a number shows `mensagem` and stores
// 0; a value stored raises `rateio` (null: none); `icms` recomputes the ICMS value.
struct TotalDigitadoCompra {
    const char* coluna;
    const char* mensagem;
    const char* rateio;
    bool icms;
};
const TotalDigitadoCompra kTotaisDigitados[] = {
    {"TOTAL_NOTA", "Valor da Nota Fiscal Inválido. Verifique...", nullptr, false},
    {"BASE_ICMS", "Base de Icms Inválido. Verifique...", nullptr, true},
    {"ALIQUOTA_ICMS", "Alíquota do Icms Inválido. Verifique...", nullptr, true},
    {"VALOR_ICMS", "Valor do Icms Inválido. Verifique...", nullptr, false},
    {"BASE_SUBSTITUICAO_TRIBUTARIA", "Base do ICMS ST Inválido. Verifique...", nullptr, false},
    {"VALOR_SUBSTITUICAO_TRIBUTARIA", "Valor do ICMS ST Inválido. Verifique...",
     "RATEAR_VALOR_SUBSTITUICAO", false},
    {"VALOR_DESCONTO_NOTA_FISCAL", "Valor do Desconto Inválido. Verifique...",
     "RATEAR_VALOR_DESCONTO", false},
    {"VALOR_DESCONTO_PRODUTO", "Valor do Desconto Inválido. Verifique...", "RATEAR_VALOR_DESCONTO",
     false},
    {"VALOR_DESPESA", "Valor da Despesa Inválido. Verifique...", "RATEAR_VALOR_DESPESA", false},
    {"VALOR_FRETE", "Valor do Frete Inválido. Verifique...", "RATEAR_VALOR_FRETE", false},
    {"VALOR_IPI", "Valor do IPI Inválido. Verifique...", "RATEAR_VALOR_IPI", false},
    {"VALOR_PIS", "Valor do PIS Inválido. Verifique...", nullptr, false},
    {"VALOR_COFINS", "Valor do COFINS Inválido. Verifique...", nullptr, false},
};

// The freight bill's PIS and COFINS: the base typed, the nature's credit flag, the company's rate
// and the value worked out.
struct BaseContribuicaoConhecimento {
    const char* base;
    const char* credito;
    const char* aliquota;
    const char* valor;
};
const BaseContribuicaoConhecimento kContribuicoesConhecimento[] = {
    {"BASE_PIS", "GERA_CREDITO_DEBITO_PIS", "ALIQUOTA_PIS", "VALOR_PIS"},
    {"BASE_COFINS", "GERA_CREDITO_DEBITO_COFINS", "ALIQUOTA_COFINS", "VALOR_COFINS"},
};

// Header value, the line's share of it, and (IPI, substitution) the line's own value that
// stands in for the header's when the lines carry it. The freight bill paid with the invoice
// goes with the freight, both discounts with the discount.
struct RateioItensCompra {
    const char* bandeira;
    const char* cabecalho;
    const char* linha;
    const char* proprio;
};
const RateioItensCompra kRateiosItensCompra[] = {
    {"RATEAR_VALOR_FRETE", "VALOR_FRETE", "VALOR_FRETE_RATEADO", nullptr},
    {"RATEAR_VALOR_FRETE", "VALOR_CONHEC_FRETE", "VALOR_CONHEC_FRETE_RATEADO", nullptr},
    {"RATEAR_VALOR_DESPESA", "VALOR_DESPESA", "VALOR_DESPESA_RATEADO", nullptr},
    {"RATEAR_VALOR_DESCONTO", "VALOR_DESCONTO_PRODUTO", "VALOR_DESCONTO_PRODUTO_RATEADO", nullptr},
    {"RATEAR_VALOR_DESCONTO", "VALOR_DESCONTO_NOTA_FISCAL", "VALOR_DESCONTO_NOTA_RATEADO", nullptr},
    {"RATEAR_VALOR_IPI", "VALOR_IPI", "VALOR_IPI_RATEADO", "VALOR_IPI"},
    {"RATEAR_VALOR_SUBSTITUICAO", "VALOR_SUBSTITUICAO_TRIBUTARIA", "VALOR_SUBSTITUICAO_RATEADO",
     "VALOR_SUBSTITUICAO_TRIBUTARIA"},
};

// The tax box by kind: the edit, then label and column for the purchase kinds and for a
// service invoice (null: the same as the purchase kinds); `vermelho` the purchase label's red.
struct LinhaCaixaImpostoCompra {
    const char* edit;
    const char* rotulo;
    const char* coluna;
    const char* rotulo_servico;
    const char* coluna_servico;
    bool vermelho;
};
const LinhaCaixaImpostoCompra kCaixaImpostoCompra[] = {
    {"edtbase_icms", "Base Icms", "BASE_ICMS", "Valor Bruto", "TOTAL_PRODUTO", false},
    {"edtvalor_icms", "Valor Icms", "VALOR_ICMS", "Valor PIS", "VALOR_PIS", false},
    {"edtbase_substituicao_tributaria", "Base S.T.", "BASE_SUBSTITUICAO_TRIBUTARIA", "Valor COFINS",
     "VALOR_COFINS", false},
    {"edtvalor_substituicao_tributaria", "Valor S.T.", "VALOR_SUBSTITUICAO_TRIBUTARIA",
     "Valor INSS", "VALOR_INSS", false},
    {"edttotal_produto", "Produtos", "TOTAL_PRODUTO", "Valor IR", "VALOR_IR", true},
    {"edtvalor_frete", "Valor Frete", "VALOR_FRETE", "Valor CSLL", "VALOR_CSLL", false},
    {"edtvalor_despesa", "Despesa", "VALOR_DESPESA", "Valor ISS RF", "VALOR_ISS_RF", false},
    {"edtvalor_desconto_nota_fiscal", "Desconto", "VALOR_DESCONTO_NOTA_FISCAL", nullptr, nullptr,
     false},
    {"edttotal_nota", "Total Nota", "TOTAL_NOTA", "Valor Líquido", nullptr, true},
};
// The first eight rows: on a service invoice each change moves the net value, the gross value
// up, the withholdings and the discount down.
constexpr int kLinhasLiquidoServico = 8;

// Leaving a box with another value than it had on entering asks the lines for new shares.
const std::map<std::string, const char*> kBandeiraRateioDaColuna = {
    {"VALOR_FRETE", "RATEAR_VALOR_FRETE"},
    {"VALOR_CONHEC_FRETE", "RATEAR_VALOR_FRETE"},
    {"VALOR_DESPESA", "RATEAR_VALOR_DESPESA"},
    {"VALOR_DESCONTO_NOTA_FISCAL", "RATEAR_VALOR_DESCONTO"},
    {"VALOR_SUBSTITUICAO_TRIBUTARIA", "RATEAR_VALOR_SUBSTITUICAO"},
    {"VALOR_IPI", "RATEAR_VALOR_IPI"},
};

// The freight bill's five amounts take digits and separators only.
const std::set<std::string> kValoresCaixaConhecimento = {
    "TOTAL_NOTA", "BASE_ICMS", "ALIQUOTA_ICMS", "VALOR_ICMS", "VALOR_DESCONTO_NOTA_FISCAL"};

double finitoTotais(double v) {
    return std::isfinite(v) ? v : 0.0;
}

double valorTotais(const db::ClientDataSet& ds, const char* coluna) {
    const db::Field* f = const_cast<db::ClientDataSet&>(ds).findField(coluna);
    return f && !f->isNull() ? finitoTotais(f->asFloat()) : 0.0;
}

void calculaValorIcmsCabecalho(db::ClientDataSet& nota) {
    nota.fieldByName("VALOR_ICMS")
        .setValue(arredonda_valor(finitoTotais(valorTotais(nota, "BASE_ICMS") / 100.0 *
                                               valorTotais(nota, "ALIQUOTA_ICMS")),
                                  2));
}

void textoTotalDigitado(db::ClientDataSet& nota, db::Field& f, const QString& texto,
                        const TotalDigitadoCompra& t) {
    const std::optional<double> lido = le_numero_digitado(texto);
    if (!lido) {
        mostra_mensagem(QString::fromUtf8(t.mensagem));
        f.setValue(0.0);
    } else {
        f.setValue(arredonda_valor(*lido, 2));
        if (t.rateio) {
            nota.fieldByName(t.rateio).setAsString(QStringLiteral("2"));
        }
    }
    if (t.icms) {
        calculaValorIcmsCabecalho(nota);
    }
}

// The nature's credit flag of the freight bill's nature ("" when none).
QString creditoNaturezaConhecimento(const QString& natureza, const char* coluna) {
    db::Statement st(
        dm->Firebird,
        std::string("SELECT ") + coluna +
            " FROM CAD_NATUREZA_OPERACAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = natureza;
    st.execute();
    const QString r = st.next() ? st.field(0).asString() : QString();
    st.close();
    return r;
}

// Without a nature that credits the contribution and a company rate the typed base is dropped.
void textoBaseContribuicaoConhecimento(db::ClientDataSet& nota, db::Field& f, const QString& texto,
                                       const BaseContribuicaoConhecimento& b) {
    const QString natureza = nota.fieldByName("NATUREZA_OPERACAO").asString().trimmed();
    if (natureza.isEmpty() ||
        creditoNaturezaConhecimento(natureza, b.credito) != QLatin1String("2")) {
        return;
    }
    const db::Field* aliquota = dm->qryempresa.findField(b.aliquota);
    const double taxa = aliquota && !aliquota->isNull() ? aliquota->asFloat() : 0.0;
    if (!(taxa > 0)) {
        return;
    }
    const std::optional<double> base = le_numero_digitado(texto);
    if (!base) {
        mostra_mensagem(QStringLiteral("'") + texto +
                        QStringLiteral("' não é um número válido. Verifique..."));
        return;
    }
    nota.fieldByName(b.valor).setValue(arredonda_valor(finitoTotais(*base * taxa / 100.0), 2));
    f.setValue(arredonda_valor(*base, 2));
}

bool notaDeServico(db::ClientDataSet& nota) {
    return nota.active() && nota.fieldByName("TIPO_NOTA_FISCAL").asString() == kServicoTotais;
}

bool emEdicaoTotais(const db::ClientDataSet& ds) {
    return ds.state() == EstadoTotais::Edit || ds.state() == EstadoTotais::Insert;
}

// The text rules on the header's fields (put again whenever the header opens).
void instalaTextosTotaisCompra(db::ClientDataSet& nota) {
    for (const TotalDigitadoCompra& t : kTotaisDigitados) {
        if (db::Field* f = nota.findField(t.coluna)) {
            f->onSetText = [&nota, &t](db::Field& campo, const QString& texto) {
                textoTotalDigitado(nota, campo, texto, t);
            };
        }
    }
    for (const BaseContribuicaoConhecimento& b : kContribuicoesConhecimento) {
        if (db::Field* f = nota.findField(b.base)) {
            f->onSetText = [&nota, &b](db::Field& campo, const QString& texto) {
                textoBaseContribuicaoConhecimento(nota, campo, texto, b);
            };
        }
    }
}

// The boxes' behaviour while the window lives: the kind's layout of the tax box, the values
// kept on entering a box and compared on leaving it, and the keys.
class TotaisNotaCompra : public QObject, public ui::OuvinteDados {
public:
    explicit TotaisNotaCompra(Tfrmmov_nota_fiscal_compra& janela)
        : QObject(&janela),
          janela_(janela),
          fonte_(ui::FonteDados::de(janela.nota().cdsnota_fiscal_compra)) {
        fonte_->adiciona(this);
        const auto edits = [](QWidget* w) {
            return w ? w->findChildren<QLineEdit*>() : QList<QLineEdit*>();
        };
        for (QLineEdit* e : edits(janela.campo(QStringLiteral("gbcalculo_imposto")))) {
            caixaImposto_.insert(e);
        }
        for (QLineEdit* e : edits(janela.pagina(Tfrmmov_nota_fiscal_compra::Aba::ArquivoXml))) {
            virgula_.insert(e);
        }
        for (const char* n : {"edtquantidade", "edtpeso_bruto", "edtcubagem"}) {
            if (auto* e = qobject_cast<QLineEdit*>(janela.campo(QString::fromLatin1(n)))) {
                virgula_.insert(e);
            }
        }
        for (QLineEdit* e : edits(janela.campo(QStringLiteral("gbconhecimento_frete")))) {
            conhecimento_.insert(e);
        }
        for (auto* conjunto : {&caixaImposto_, &virgula_, &conhecimento_}) {
            for (QLineEdit* e : *conjunto) {
                e->installEventFilter(this);
            }
        }
    }

    ~TotaisNotaCompra() override { fonte_->remove(this); }

    void avisoDados(ui::AvisoDados aviso, int indice) override {
        db::ClientDataSet& n = janela_.nota().cdsnota_fiscal_compra;
        if (aviso == ui::AvisoDados::Campo) {
            const db::Field* tipo = n.active() ? n.findField("TIPO_NOTA_FISCAL") : nullptr;
            if (!tipo || tipo->index() != indice) {
                return;
            }
        }
        if (aviso != ui::AvisoDados::Gravou) {
            caixa_imposto_por_tipo_compra(janela_);
        }
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        auto* e = qobject_cast<QLineEdit*>(alvo);
        if (!e) {
            return false;
        }
        switch (evento->type()) {
            case QEvent::KeyPress:
                return tecla(e, static_cast<QKeyEvent*>(evento));
            case QEvent::FocusIn:
            case QEvent::FocusOut: {
                // A message or a list opening takes the focus for a while: no entering or leaving.
                const auto razao = static_cast<QFocusEvent*>(evento)->reason();
                if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) {
                    return false;
                }
                if (evento->type() == QEvent::FocusIn) {
                    entra(e);
                } else {
                    ui::Janela::executa([this, e] { sai(e); });
                }
                return false;
            }
            default:
                return false;
        }
    }

private:
    std::string coluna(QLineEdit* e) const {
        const ui::LigacaoCampo* l = ui::ligacaoDe(e);
        return l ? l->nomeCampo() : std::string();
    }

    static bool decimal(QLineEdit* e) {
        const ui::LigacaoCampo* l = ui::ligacaoDe(e);
        const db::Field* f = l ? l->campo() : nullptr;
        return f && (f->dataType() == db::ColumnInfo::Type::Float ||
                     (f->dataType() == db::ColumnInfo::Type::Numeric && f->scale() > 0));
    }

    bool tecla(QLineEdit* e, QKeyEvent* k) {
        const QString t = k->text();
        if (t.size() != 1) {
            return false;
        }
        const QChar c = t.at(0);
        if (conhecimento_.count(e) && kValoresCaixaConhecimento.count(coluna(e))) {
            const ushort u = c.unicode();
            const bool controle = u == 7 || u == 8 || u == 9 || u == 13 || u == 27;
            if (!controle && !c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.')) {
                QApplication::beep();
                return true;
            }
        }
        // In the freight-bill box only the amounts: its codes and masked account keep their dots.
        if (c == QLatin1Char('.') && (!conhecimento_.count(e) || decimal(e))) {
            QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","));
            QCoreApplication::sendEvent(e, &virgula);
            return true;
        }
        return false;
    }

    void entra(QLineEdit* e) {
        db::ClientDataSet& n = janela_.nota().cdsnota_fiscal_compra;
        if (!n.active()) {
            return;
        }
        const std::string c = coluna(e);
        if (kBandeiraRateioDaColuna.count(c)) {
            dezMilesimos_[e] = std::llround(valorTotais(n, c.c_str()) * 10000.0);
        }
        if (linhaLiquido(e) >= 0 && notaDeServico(n)) {
            entrada_[e] = valorTotais(n, c.c_str());
        }
    }

    void sai(QLineEdit* e) {
        // What was typed goes into the row first, through the column's own rule.
        if (ui::LigacaoCampo* l = ui::ligacaoDe(e)) {
            l->confirmaPendente();
        }
        db::ClientDataSet& n = janela_.nota().cdsnota_fiscal_compra;
        const auto antes = dezMilesimos_.find(e);
        const auto liquido = entrada_.find(e);
        std::optional<long long> dezMilesimos;
        std::optional<double> entrada;
        if (antes != dezMilesimos_.end()) {
            dezMilesimos = antes->second;
            dezMilesimos_.erase(antes);
        }
        if (liquido != entrada_.end()) {
            entrada = liquido->second;
            entrada_.erase(liquido);
        }
        if (!n.active() || !emEdicaoTotais(n)) {
            return;
        }
        const std::string c = coluna(e);
        const auto bandeira = kBandeiraRateioDaColuna.find(c);
        // Both sides rounded: a value without an exact binary form is no change.
        if (dezMilesimos && bandeira != kBandeiraRateioDaColuna.end() &&
            *dezMilesimos != std::llround(valorTotais(n, c.c_str()) * 10000.0)) {
            n.fieldByName(bandeira->second).setAsString(QStringLiteral("2"));
        }
        const int linha = linhaLiquido(e);
        if (entrada && linha >= 0 && notaDeServico(n)) {
            const double diferenca = valorTotais(n, c.c_str()) - *entrada;
            if (diferenca != 0) {
                const double liquidoAtual = valorTotais(n, "TOTAL_NOTA");
                n.fieldByName("TOTAL_NOTA")
                    .setValue(arredonda_valor(
                        linha == 0 ? liquidoAtual + diferenca : liquidoAtual - diferenca, 2));
            }
        }
    }

    // The row of the tax box among the eight that move a service's net value (-1: none).
    int linhaLiquido(QLineEdit* e) const {
        if (!caixaImposto_.count(e)) {
            return -1;
        }
        for (int i = 0; i < kLinhasLiquidoServico; ++i) {
            if (e->objectName() == QLatin1String(kCaixaImpostoCompra[i].edit)) {
                return i;
            }
        }
        return -1;
    }

    Tfrmmov_nota_fiscal_compra& janela_;
    std::shared_ptr<ui::FonteDados> fonte_;
    std::set<QLineEdit*> caixaImposto_, virgula_, conhecimento_;
    std::map<QLineEdit*, long long> dezMilesimos_;
    std::map<QLineEdit*, double> entrada_;
};

// While the shares and the flags are written the datasets' own post rules stay out: only stored
// columns change, and a long invoice is not locked again line by line.
class SemEventosPostagem {
public:
    explicit SemEventosPostagem(db::ClientDataSet& ds)
        : ds_(ds),
          beforePost_(std::move(ds.beforePost)),
          afterPost_(std::move(ds.afterPost)),
          beforeEdit_(std::move(ds.beforeEdit)) {
        ds.beforePost = nullptr;
        ds.afterPost = nullptr;
        ds.beforeEdit = nullptr;
    }
    ~SemEventosPostagem() {
        ds_.beforePost = std::move(beforePost_);
        ds_.afterPost = std::move(afterPost_);
        ds_.beforeEdit = std::move(beforeEdit_);
    }
    SemEventosPostagem(const SemEventosPostagem&) = delete;
    SemEventosPostagem& operator=(const SemEventosPostagem&) = delete;

private:
    db::ClientDataSet& ds_;
    std::function<void(db::ClientDataSet&)> beforePost_, afterPost_, beforeEdit_;
};

// The shares of the flagged values written into every line, per unit; false when no line can
// bear one.
bool escrevePartesItensCompra(db::ClientDataSet& nota, db::ClientDataSet& itens,
                              const std::set<std::string>& bandeiras) {
    std::vector<std::pair<double, double>> linhas;
    bool carregam = false;
    for (itens.first(); !itens.eof(); itens.next()) {
        linhas.emplace_back(valorTotais(itens, "TOTAL"), valorTotais(itens, "QUANTIDADE"));
        carregam = carregam || (linhas.back().first != 0 && linhas.back().second > 0);
    }
    // No line can bear a share yet: the flags stay up for the save that brings the lines.
    if (!carregam) {
        return false;
    }
    std::vector<std::pair<const RateioItensCompra*, std::vector<double>>> partes;
    for (const RateioItensCompra& r : kRateiosItensCompra) {
        if (!bandeiras.count(r.bandeira)) {
            continue;
        }
        std::vector<double> p;
        if (r.proprio) {
            // The lines' own IPI or substitution, when they carry it, is what each unit bore.
            std::size_t i = 0;
            bool proprios = false;
            for (itens.first(); !itens.eof(); itens.next(), ++i) {
                const double proprio = valorTotais(itens, r.proprio);
                const double quantidade = linhas[i].second;
                proprios = proprios || proprio != 0;
                p.push_back(quantidade > 0 ? arredonda_valor(finitoTotais(proprio / quantidade), 6)
                                           : 0.0);
            }
            if (!proprios) {
                p = partes_por_unidade_compra(valorTotais(nota, r.cabecalho), linhas);
            }
        } else {
            p = partes_por_unidade_compra(valorTotais(nota, r.cabecalho), linhas);
        }
        partes.emplace_back(&r, std::move(p));
    }
    std::size_t i = 0;
    for (itens.first(); !itens.eof(); itens.next(), ++i) {
        itens.edit();
        for (const auto& [r, p] : partes) {
            itens.fieldByName(r->linha).setValue(p[i]);
        }
        itens.post();
    }
    return true;
}

}  // namespace

void caixa_imposto_por_tipo_compra(Tfrmmov_nota_fiscal_compra& janela) {
    const bool s = notaDeServico(janela.nota().cdsnota_fiscal_compra);
    for (const LinhaCaixaImpostoCompra& l : kCaixaImpostoCompra) {
        const QString nome = QString::fromLatin1(l.edit);
        // The control's own binding: another part may have bound the edit anew.
        if (ui::LigacaoCampo* ligacao = ui::ligacaoDe(janela.campo(nome))) {
            ligacao->trocaCampo(s && l.coluna_servico ? l.coluna_servico : l.coluna);
        }
        if (QLabel* r = janela.rotulo(nome)) {
            r->setText(s && l.rotulo_servico ? QString::fromUtf8(l.rotulo_servico)
                                             : QString::fromUtf8(l.rotulo));
            if (l.vermelho) {
                r->setStyleSheet(s ? QStringLiteral("color: black;")
                                   : QStringLiteral("color: red;"));
            }
        }
    }
    for (const QString& n : {QStringLiteral("edtvalor_ipi")}) {
        if (QWidget* w = janela.campo(n)) {
            w->setVisible(!s);
        }
        if (QLabel* r = janela.rotulo(n)) {
            r->setVisible(!s);
        }
    }
}

std::vector<double> partes_por_unidade_compra(
    double valor, const std::vector<std::pair<double, double>>& linhas) {
    std::vector<double> partes(linhas.size(), 0.0);
    double soma = 0;
    int ultima = -1;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const auto& [total, quantidade] = linhas[i];
        if (quantidade > 0) {
            soma += total;
            if (total != 0) {
                ultima = static_cast<int>(i);
            }
        }
    }
    if (valor == 0 || soma == 0 || ultima < 0) {
        return partes;
    }
    double repartido = 0;
    for (int i = 0; i < ultima; ++i) {
        const auto& [total, quantidade] = linhas[static_cast<std::size_t>(i)];
        if (quantidade > 0) {
            partes[static_cast<std::size_t>(i)] =
                arredonda_valor(finitoTotais(valor * total / soma / quantidade), 6);
            repartido += partes[static_cast<std::size_t>(i)] * quantidade;
        }
    }
    const double q = linhas[static_cast<std::size_t>(ultima)].second;
    partes[static_cast<std::size_t>(ultima)] =
        arredonda_valor(finitoTotais((valor - repartido) / q), 6);
    return partes;
}

void liga_totais_nota_compra(Tfrmmov_nota_fiscal_compra& janela) {
    db::ClientDataSet& nota = janela.nota().cdsnota_fiscal_compra;
    nota.afterOpen = [antes = nota.afterOpen](db::ClientDataSet& d) {
        if (antes) {
            antes(d);
        }
        instalaTextosTotaisCompra(d);
    };
    if (nota.active()) {
        instalaTextosTotaisCompra(nota);
    }
    new TotaisNotaCompra(janela);
    caixa_imposto_por_tipo_compra(janela);
}

void antes_postar_cabecalho_compra(db::ClientDataSet& nota) {
    const QString tipo = nota.fieldByName("TIPO_NOTA_FISCAL").asString();
    if (tipo == QLatin1String("Conhecimento de Frete") ||
        tipo == QStringLiteral("Energia Elétrica")) {
        nota.fieldByName("TOTAL_PRODUTO")
            .setValue(arredonda_valor(valorTotais(nota, "TOTAL_NOTA"), 2));
    }
}

void rateia_valores_itens_compra(NotaFiscalCompra& registro) {
    db::ClientDataSet& nota = registro.cdsnota_fiscal_compra;
    db::ClientDataSet& itens = registro.cdsit_nota_fiscal_compra;
    if (!nota.active() || (nota.isEmpty() && nota.state() != EstadoTotais::Insert) ||
        !itens.active()) {
        return;
    }
    std::set<std::string> bandeiras;
    for (const RateioItensCompra& r : kRateiosItensCompra) {
        if (nota.fieldByName(r.bandeira).asString() == QLatin1String("2")) {
            bandeiras.insert(r.bandeira);
        }
    }
    if (bandeiras.empty()) {
        return;
    }
    if (emEdicaoTotais(itens)) {
        itens.post();
    }
    SemEventosPostagem quieto(itens);
    const int posicao = itens.recNo();
    bool escreveu = false;
    {
        // Walking the lines is no scroll for the window: its panel is not filled line by line.
        const std::shared_ptr<ui::FonteDados> fonte = ui::FonteDados::de(itens);
        ui::FonteDados::Silencio silencio(*fonte);
        escreveu = escrevePartesItensCompra(nota, itens, bandeiras);
        if (posicao > 0) {
            itens.setRecNo(posicao);
        }
    }
    ui::FonteDados::avisaMudanca(itens);
    if (!escreveu) {
        return;
    }
    const bool abriu = !emEdicaoTotais(nota);
    if (abriu) {
        nota.edit();
    }
    for (const std::string& b : bandeiras) {
        nota.fieldByName(b).setAsString(QStringLiteral("1"));
    }
    if (abriu) {
        SemEventosPostagem quietoCabecalho(nota);
        nota.post();
    }
}

}  // namespace zx
