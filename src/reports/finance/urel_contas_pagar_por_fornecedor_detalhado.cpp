#include "app/registro_telas.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "reports/finance/opcoes_data_titulos.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zx::relatorios_financeiros {
namespace contas_pagar_fornecedor {

using report::Align;
using Tipo = db::ColumnInfo::Type;

const QString kTelaPagarFornecedor = QStringLiteral("frmrel_contas_pagar_por_fornecedor_detalhado");
const QString kTituloPagarFornecedor = QStringLiteral("Relatório das Contas a Pagar por Fornecedor Detalhado");
const QString kMascaraPagar = QStringLiteral(",0.00");

// The date kinds of the list, in its order.
enum DataPagar { kEmissao = 0, kVencimento = 1, kPagamento = 2 };

// The groupings of " Agrupar por ", in their order on the screen.
enum class Agrupa { Nenhum, Fornecedor, FornecedorTotal, DataFornecedor, ChequesTitulos, Data, TotalMensal, PlanoContas };
struct CaixaAgrupa {
    Agrupa agrupa;
    const char* nome;
    const char* legenda;  // the date groupings take theirs from the date list
};
const CaixaAgrupa kAgrupamentosPagar[] = {
    {Agrupa::Nenhum, "cbagrupar_nenhum", "Nenhum"},
    {Agrupa::Fornecedor, "cbagrupar_fornecedor", "Fornecedor"},
    {Agrupa::FornecedorTotal, "cbagrupar_fornecedor_totalizado", "Fornecedor (Totalizado)"},
    {Agrupa::DataFornecedor, "cbagrupar_data_fornecedor", "Data do Vencimento e Fornecedor"},
    {Agrupa::ChequesTitulos, "cbagrupar_cheques_titulos", "Cheques e Titulos"},
    {Agrupa::Data, "cbagrupar_data", "Data do Vencimento"},
    {Agrupa::TotalMensal, "cbagrupar_total_mensal", "Total Mensal"},
    {Agrupa::PlanoContas, "cbagrupar_plano_contas", "Plano de Contas"},
};

// The title's payments, and the payment's title.
const char* const kPagamentosDoTitulo =
    " I.EMPRESA = P.EMPRESA AND I.DOCUMENTO = P.DOCUMENTO AND I.FORNECEDOR = P.FORNECEDOR"
    " AND I.NUMERO = P.NUMERO AND I.SERIE = P.SERIE AND I.PARCELA = P.PARCELA";
const char* const kTituloDoPagamento =
    " LEFT OUTER JOIN MOV_CONTAS_PAGAR P ON (P.EMPRESA = I.EMPRESA AND P.DOCUMENTO = I.DOCUMENTO"
    " AND P.FORNECEDOR = I.FORNECEDOR AND P.NUMERO = I.NUMERO AND P.SERIE = I.SERIE AND P.PARCELA = I.PARCELA)";

// The cheque as a line of its own beside the titles, with its account, supplier and the payments
// it made (and their titles). Its columns are named after the table's fields; the supplier's
// name is looked up by copia.
const char* const kChequeColunas =
    "SELECT 'CH' DOCUMENTO, CH.FORNECEDOR FORNECEDOR, CH.NUMERO NUMERO,"
    " CH.EMISSAO EMISSAO, CH.VENCIMENTO VENCIMENTO, CAST(:CHEQUE_REFERENCIA AS VARCHAR(20)) || CH.NUMERO_CHEQUE REFERENCIA";
const char* const kChequeJuncoes =
    " FROM MOV_CHEQUE_EMITIDO CH"
    " LEFT OUTER JOIN CAD_CONTA CC ON (CC.EMPRESA = CH.EMPRESA AND CC.CADASTRO = CH.CONTA)";
const char* const kChequePagamentos =
    " LEFT OUTER JOIN MOV_IT_CONTAS_PAGAR I ON (I.EMPRESA = CH.EMPRESA AND I.CHEQUE_EMITIDO = CH.NUMERO)";
const char* const kChequeAgrupa =
    " GROUP BY CH.FORNECEDOR, CH.NUMERO, CH.EMISSAO, CH.VENCIMENTO, CH.NUMERO_CHEQUE, CH.CONTA,"
    " CC.DESCRICAO, CH.VALOR, CH.STATUS, CH.DATA_BAIXA";

forms::DeclaracaoRelatorio declaracao_pagar_fornecedor() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTelaPagarFornecedor;
    d.titulo = kTituloPagarFornecedor;
    d.titulo_relatorio = kTituloPagarFornecedor;
    d.caminho = forms::Caminho::A;
    d.alias = QStringLiteral("P");
    // The columns are the window's: titles and cheques take the range on different ones.
    forms::FiltroData data;
    data.legenda = QStringLiteral("Data");
    data.tipos = {{QStringLiteral("Emissão"), {}, QStringLiteral("Emissão")},
                  {QStringLiteral("Vencimento"), {}, QStringLiteral("Vencimento")},
                  {QStringLiteral("Pagamento"), {}, QStringLiteral("Data Pagamento")}};
    data.tipo_padrao = kVencimento;
    d.datas = {data};
    // The supplier is compared on the title or on the cheque, by the window.
    d.codigos = {forms::filtro_fornecedor_relatorio(QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"),
                                                    QStringLiteral("Fornecedor"), {}),
                 bancario::filtro_conta_receber(QStringLiteral("instrucao_cobranca")),
                 bancario::filtro_conta_receber(QStringLiteral("centro_custo")),
                 forms::filtro_plano_contas_relatorio(QStringLiteral("P.PLANO_CONTAS"))};
    d.codigos[1].coluna = QStringLiteral("P.INSTRUCAO_COBRANCA");
    d.codigos[2].coluna = QStringLiteral("P.CENTRO_CUSTO");
    forms::GrupoOpcoes agrupa{QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), true, {}};
    for (const CaixaAgrupa& c : kAgrupamentosPagar) {
        agrupa.opcoes.push_back({QLatin1String(c.nome), QString::fromUtf8(c.legenda), c.agrupa == Agrupa::Nenhum});
    }
    // Two sets of boxes share " Listar ", each one at a time: the window ties them.
    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {{QStringLiteral("cblistar_todos_titulos"), QStringLiteral("Todos os Títulos"), false},
                  {QStringLiteral("cblistar_titulos_abertos"), QStringLiteral("Títulos em Aberto"), true},
                  {QStringLiteral("cblistar_titulos_pagos"), QStringLiteral("Títulos Pagos"), false},
                  {QStringLiteral("cblistar_provisoes"), QStringLiteral("Listar Somente as Provisões"), false},
                  {QStringLiteral("cbnao_listar_provisoes"), QStringLiteral("Não Listar Provisões"), false}}},
                agrupa,
                forms::ordem_numerica_alfabetica(false)};
    return d;
}

// Columns of the layouts (caption, field, width, alignment, mask, summed).
forms::ColunaRelatorio texto(const char* titulo, const char* campo, double largura) {
    return {QString::fromUtf8(titulo), campo, largura};
}
forms::ColunaRelatorio numero(const char* titulo, const char* campo, double largura) {
    return {QString::fromUtf8(titulo), campo, largura, Align::Right};
}
forms::ColunaRelatorio valor(const char* titulo, const char* campo, double largura) {
    return {QString::fromUtf8(titulo), campo, largura, Align::Right, kMascaraPagar, true};
}

// One printed layout: its columns, the noun of its counts and its group.
struct LayoutPagar {
    std::vector<forms::ColunaRelatorio> colunas;
    QString contagem;
    bool grupo = false;
    forms::GrupoRelatorio g;
    // A caption of the group's header worked out from its first row.
    std::function<QString(report::Context&)> titulo_grupo;
};

QString data_rotulo(report::Context& c, const QString& campo) {
    return c.text(campo) + QStringLiteral(" ==>");
}

// The title's columns of the listings that are not of payments.
std::vector<forms::ColunaRelatorio> colunas_titulos_inicio() {
    return {texto("Doc", "DOCUMENTO", 28), numero("Número", "NUMERO", 50), numero("Parc", "PARCELA", 28)};
}

class Tfrmrel_contas_pagar_por_fornecedor_detalhado : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_contas_pagar_por_fornecedor_detalhado(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_pagar_fornecedor(), pai) {
        cbfiltrar_data_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_data"));
        cbfiltro_ = findChild<QComboBox*>(QStringLiteral("cbfiltro"));
        opcoes_data_ = opcoes_data_titulos(*this, kPagamento, true);
        liga_opcoes_data(opcoes_data_, [this] { legendas_data(); });
        connect(cbfiltrar_data_, &QCheckBox::toggled, this, [this] {
            atualiza_opcoes_data(opcoes_data_);
            legendas_data();
        });
        const auto caixa = [this](const char* nome) { return findChild<QCheckBox*>(QLatin1String(nome)); };
        const auto uma_de = [](const std::vector<QCheckBox*>& caixas) {
            for (QCheckBox* cb : caixas) {
                QObject::connect(cb, &QCheckBox::toggled, cb, [cb, caixas](bool marcado) {
                    for (QCheckBox* outra : caixas) {
                        if (marcado && outra != cb) {
                            outra->setChecked(false);
                        }
                    }
                });
            }
        };
        uma_de({opcoes_data_.todos, opcoes_data_.abertos, opcoes_data_.pagos});
        cbprovisoes_ = caixa("cblistar_provisoes");
        cbnao_provisoes_ = caixa("cbnao_listar_provisoes");
        uma_de({cbprovisoes_, cbnao_provisoes_});
        // "Limpar" leaves "Não Listar Provisões" as the user left it.
        connect(findChild<QPushButton*>(QStringLiteral("btnlimpar")), &QPushButton::pressed, this,
                [this] { nao_provisoes_ = cbnao_provisoes_->isChecked(); });
        for (const CaixaAgrupa& c : kAgrupamentosPagar) {
            caixas_agrupa_.push_back(caixa(c.nome));
        }
    }

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"DOCUMENTO", Tipo::String, 2});
        t.addFieldDef({"FORNECEDOR", Tipo::Integer});
        t.addFieldDef({"NOME_FORNECEDOR", Tipo::String, 80});
        t.addFieldDef({"NUMERO", Tipo::Integer});
        t.addFieldDef({"SERIE", Tipo::String, 10});
        t.addFieldDef({"PARCELA", Tipo::Integer});
        t.addFieldDef({"EMISSAO", Tipo::Date});
        t.addFieldDef({"VENCIMENTO", Tipo::Date});
        t.addFieldDef({"REFERENCIA", Tipo::String, 80});
        t.addFieldDef({"OBSERVACAO", Tipo::String, 80});
        for (const char* campo : {"VALOR", "VALOR_TITULO", "SALDO"}) {
            t.addFieldDef({campo, Tipo::Float});
        }
        t.addFieldDef({"DATA_PAGAMENTO", Tipo::Date});
        for (const char* campo : {"VALOR_PAGO", "JUROS_PAGO", "DESCONTO_CONCEDIDO"}) {
            t.addFieldDef({campo, Tipo::Float});
        }
        t.addFieldDef({"DESCRICAO_FORMA_PAGAMENTO", Tipo::String, 50});
        t.addFieldDef({"CIDADE", Tipo::String, 60});
        t.addFieldDef({"DATA", Tipo::Date});
        t.addFieldDef({"PLANO_CONTAS", Tipo::String, 15});
        t.addFieldDef({"DESCRICAO_PLANO_CONTAS", Tipo::String, 50});
        const std::string titulo = "DOCUMENTO;NUMERO;SERIE;PARCELA";
        const std::string resto = ";VALOR;" + titulo;
        // Each order twice: by due date and by issue date.
        for (const std::string d : {"VENCIMENTO", "EMISSAO"}) {
            t.addIndex("IDXNOME_FORNECEDOR_" + d, "NOME_FORNECEDOR;FORNECEDOR;" + d + resto);
            t.addIndex("IDXFORNECEDOR_" + d, "FORNECEDOR;" + d + resto);
            t.addIndex("IDX" + d, d + ";" + titulo);
            t.addIndex("IDX" + d + "_DOCUMENTO", "DOCUMENTO;" + d + ";NUMERO;SERIE;PARCELA");
            t.addIndex(d == "VENCIMENTO" ? "IDXDOCUMENTO_NOME_VECTO" : "IDXDOCUMENTO_NOME_EMISSAO",
                       "DOCUMENTO;NOME_FORNECEDOR;FORNECEDOR;" + d + ";NUMERO;SERIE;PARCELA");
            t.addIndex("IDXDATA_" + d, d + ";NOME_FORNECEDOR");
            t.addIndex("IDXDESC_PLANO_CONTAS_" + d, "DESCRICAO_PLANO_CONTAS;PLANO_CONTAS;" + d + resto);
            t.addIndex("IDXPLANO_CONTAS_" + d, "PLANO_CONTAS;" + d + resto);
        }
        t.addIndex("IDXDATA_PAGAMENTO", "DATA_PAGAMENTO;NOME_FORNECEDOR");
        t.addIndex("IDX_DATA_FORNECEDOR", "DATA;FORNECEDOR");
        t.addIndex("IDX_DATA_FORNECEDOR_NOME", "DATA;NOME_FORNECEDOR");
    }

    void limpa_membro() override {
        cbnao_provisoes_->setChecked(nao_provisoes_);
        atualiza_opcoes_data(opcoes_data_);
        caixa_agrupa(Agrupa::Data)->setText(QStringLiteral("Data do Vencimento"));
        caixa_agrupa(Agrupa::DataFornecedor)->setText(QStringLiteral("Data do Vencimento e Fornecedor"));
        cbfiltrar_data_->setFocus();
    }

    // Right after the dates: the provisions' line; what the frame adds after it (the title's
    // codes) holds for titles and cheques alike.
    void monta_apos_datas(QString& filtro) override {
        const QChar fim(13);
        inicio_comum_ = filtro.size();
        if (cbprovisoes_->isChecked() || cbnao_provisoes_->isChecked()) {
            const bool so = cbprovisoes_->isChecked();
            filtro += QStringLiteral("  AND COALESCE(P.PROVISAO, '1') = ") +
                      (so ? QStringLiteral("'2'") : QStringLiteral("'1'"));
            rotulos_filtro_relatorio += QStringLiteral("Provisões ==>") + fim;
            complemento_filtro_relatorio += QStringLiteral(" ") + fim;
            valores_filtro_relatorio += (so ? QStringLiteral(" Sim") : QStringLiteral(" Não")) + fim;
        }
    }

    void monta_membro(QString& filtro) override {
        const QString comum = filtro.mid(inicio_comum_);
        pago_ = opcoes_data_.pagos->isChecked();
        const bool abertos = !pago_ && opcoes_data_.abertos->isChecked();
        titulo_relatorio = pago_     ? QStringLiteral("Relatório das Contas a Pagar ( Pagos ) Detalhado")
                           : abertos ? QStringLiteral("Relatório das Contas a Pagar ( em Aberto ) Detalhado")
                                     : QStringLiteral("Relatório das Contas a Pagar ( Todos ) Detalhado");
        const QString entre = QStringLiteral(" BETWEEN :DATA_INICIAL AND :DATA_FINAL");
        QString data_titulo, data_cheque;
        if (cbfiltrar_data_->isChecked()) {
            const int tipo = tipo_data();
            data_titulo = tipo == kEmissao ? QStringLiteral("P.EMISSAO")
                          : tipo == kVencimento ? QStringLiteral("P.VENCIMENTO")
                                                : QStringLiteral("I.DATA_PAGAMENTO");
            data_cheque = tipo == kEmissao ? QStringLiteral("CH.EMISSAO")
                          : tipo == kVencimento ? QStringLiteral("CH.VENCIMENTO")
                                                : QStringLiteral("CH.DATA_BAIXA");
        }
        const bool fornecedor = parametros().count("FORNECEDOR") > 0;
        // A text of ours, not the statement's: the statement's own text is not in the
        // connection's character set.
        defineParametro("CHEQUE_REFERENCIA", QStringLiteral("Nº CHEQUE "));

        // The titles' conditions, payments apart.
        QString titulos = QStringLiteral(" WHERE P.EMPRESA = :EMPRESA AND COALESCE(P.NAO_GERA_FLUXO_FINANCEIRO, '1') <> '2'");
        const bool data_pagamento = data_titulo.startsWith(u'I');
        if (!data_titulo.isEmpty() && !data_pagamento) {
            titulos += QStringLiteral("  AND ") + data_titulo + entre;
        }
        if (abertos) {
            titulos += QStringLiteral("  AND P.SALDO > 0");
        }
        titulos += comum;
        if (fornecedor) {
            titulos += QStringLiteral("  AND P.FORNECEDOR = :FORNECEDOR");
        }
        // The payments' conditions, on I.
        QString pagamentos;
        if (data_pagamento) {
            pagamentos += QStringLiteral("  AND I.DATA_PAGAMENTO") + entre;
        }
        filtro_titulos_ = titulos + pagamentos +
                          (pago_ ? QStringLiteral("  AND I.CHEQUE_EMITIDO IS NULL") : QString());
        // The paid listing apart: its titles, and its payments by conditions of their own.
        filtro_so_titulos_ = titulos;
        condicoes_titulos_ = titulos.mid(QStringLiteral(" WHERE ").size());
        filtro_so_pagamentos_ = QStringLiteral(" WHERE I.EMPRESA = :EMPRESA") + pagamentos +
                                (fornecedor ? QStringLiteral("  AND I.FORNECEDOR = :FORNECEDOR") : QString()) +
                                QStringLiteral("  AND I.CHEQUE_EMITIDO IS NULL");
        // The sums run over titles: a title counts once, when it has a payment the filter asks
        // for (paid by any means, cheques included, as the sums list no cheques apart).
        filtro_somas_ = titulos;
        if (pago_ || data_pagamento) {
            filtro_somas_ += QStringLiteral("  AND EXISTS (SELECT 1 FROM MOV_IT_CONTAS_PAGAR I WHERE") +
                             QLatin1String(kPagamentosDoTitulo) + pagamentos + u')';
        }
        mes_pagamento_ = data_pagamento ? QStringLiteral("(SELECT MAX(I.DATA_PAGAMENTO) FROM MOV_IT_CONTAS_PAGAR I WHERE") +
                                              QLatin1String(kPagamentosDoTitulo) + pagamentos + u')'
                                        : QString();

        filtro_cheques_ = QStringLiteral(" WHERE CH.EMPRESA = :EMPRESA");
        if (!data_cheque.isEmpty()) {
            filtro_cheques_ += QStringLiteral("  AND ") + data_cheque + entre;
        }
        if (abertos) {
            filtro_cheques_ += QStringLiteral("  AND CH.STATUS = 'Pendente'");
        } else if (pago_) {
            filtro_cheques_ += QStringLiteral("  AND CH.STATUS = 'Baixado'");
        }
        filtro_cheques_ += comum;
        if (fornecedor) {
            filtro_cheques_ += QStringLiteral("  AND CH.FORNECEDOR = :FORNECEDOR");
        }
        cheque_titulo_ = !comum.isEmpty();
    }

    void filtra_dados() override {
        pagos_dia_.reset();
        agrupa_ = agrupamento();
        // Names are read afresh each time: a registration may have changed meanwhile.
        nomes_fornecedores_.clear();
        db::ClientDataSet& t = tbtemp();
        t.setIndexName({});
        if (agrupa_ == Agrupa::TotalMensal) {
            monta_total_mensal();
        } else if (agrupa_ == Agrupa::FornecedorTotal) {
            monta_total_fornecedor();
        } else {
            monta_consulta();
            return;
        }
        // The frame prints only when its table holds rows: one stands for the summary table,
        // which ajusta_relatorio prints in its place.
        if (!somas_->isEmpty()) {
            t.append();
            t.post();
        }
    }

    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const LayoutPagar l = layout();
        auto r = forms::pagina_padrao(l.colunas, false, papel, l.contagem);
        forms::codigos_longos_filtro(*r);
        if (l.grupo) {
            forms::agrupa_pagina(*r, l.colunas, l.g);
        }
        if (l.titulo_grupo) {
            report::Band& cab = r->band(QStringLiteral("cabecalho_") + l.g.nome);
            cab.add(report::Element::label(QStringLiteral("qrltitulo_") + l.g.nome, {0, 2, 400, 13}, {},
                                           report::Font{QStringLiteral("Arial"), 8.25, true}));
            cab.beforePrint = [antes = cab.beforePrint, f = l.titulo_grupo, nome = l.g.nome](report::Band& b,
                                                                                            report::Context& c) {
                if (antes) {
                    antes(b, c);
                }
                b.element(QStringLiteral("qrltitulo_") + nome).text = f(c);
            };
        }
        if (agrupa_ == Agrupa::PlanoContas) {
            // One footer line per account; its rows print nothing but still add to the sums.
            report::Band& detalhe = r->band(QStringLiteral("detalhe"));
            detalhe.elements.clear();
            detalhe.height = 0;
            r->band(QStringLiteral("cabecalho_plano_contas")).visible = false;
            report::Element& rotulo = r->element(QStringLiteral("rodape_plano_contas"), QStringLiteral("qrlrotulo_plano_contas"));
            rotulo.rect.setLeft(0);
            rotulo.align = Align::Left;
        }
        if (agrupa_ == Agrupa::Data) {
            // The day is named in the footer only.
            r->band(QStringLiteral("cabecalho_data")).visible = false;
        }
        return r;
    }

    void ajusta_relatorio(report::Report& r) override {
        if (agrupa_ == Agrupa::TotalMensal || agrupa_ == Agrupa::FornecedorTotal) {
            fonte_somas_ = forms::linhas_relatorio(*somas_);
            r.source = fonte_somas_.get();
        }
    }

    // Closed: the tables and their rows go, and the memory they took back to the system.
    void done(int resultado) override {
        forms::JanelaRelatorio::done(resultado);
        fonte_somas_.reset();
        busca_nome_.reset();
        nomes_fornecedores_.clear();
        tbtemp().close();
        pagos_dia_.reset();
        tbtemp_mes_.close();
        tbtemp_fornecedor_.close();
        libera_memoria_processo();
    }

private:
    QCheckBox* caixa_agrupa(Agrupa a) const { return caixas_agrupa_[static_cast<std::size_t>(a)]; }

    // None ticked prints as "Nenhum".
    Agrupa agrupamento() const {
        for (const CaixaAgrupa& c : kAgrupamentosPagar) {
            if (caixa_agrupa(c.agrupa)->isChecked()) {
                return c.agrupa;
            }
        }
        return Agrupa::Nenhum;
    }

    // The date the date groupings go by: the one filtered, due date when none is.
    int data_grupo() const { return cbfiltrar_data_->isChecked() ? tipo_data() : kVencimento; }

    void legendas_data() {
        const QString data = QStringLiteral("Data de ") +
                             (cbfiltrar_data_->isChecked() ? cbfiltro_->currentText() : QStringLiteral("Vencimento"));
        caixa_agrupa(Agrupa::Data)->setText(data);
        caixa_agrupa(Agrupa::DataFornecedor)->setText(data + QStringLiteral(" e Fornecedor"));
    }

    // Copies the rows of `sql` into `t`, each column into the field of its name; amounts as
    // their "0.00" text says. A column FORMA_PAGAMENTO gives DESCRICAO_FORMA_PAGAMENTO from
    // `formas`, the company's payment forms read once (no description for a code it lacks).
    // A FORNECEDOR without its NOME_FORNECEDOR beside it gets the supplier's name (see
    // nome_fornecedor).
    // `aceita`, when given, tells for each row whether it is copied, and may fill more fields of
    // it once its columns are in. The rows go in together, after those already there: cheaper
    // than one at a time through append and post.
    using Linha = std::vector<db::Value>;
    void copia(db::ClientDataSet& t, const QString& sql, const std::map<std::int64_t, db::Value>* formas = nullptr,
               const std::function<bool(db::Statement&, Linha*)>& aceita = {}) {
        auto st = prepara(sql.toStdString());
        st->execute();
        const Copiador c = copiador(t, *st, formas);
        std::vector<Linha> linhas;
        while (st->next()) {
            if (aceita && !aceita(*st, nullptr)) {
                continue;
            }
            linhas.push_back(linha(c, *st));
            if (aceita) {
                aceita(*st, &linhas.back());
            }
        }
        if (!linhas.empty()) {
            // The feed owns its rows: the table may call it after this returns.
            t.openFeed([linhas = std::move(linhas)](std::vector<Linha>& dadas) mutable {
                dadas = std::move(linhas);
                return false;
            });
        }
    }

    // Where copia puts each column of a statement: the field of its name (amounts through
    // arredonda), the payment form's description, the supplier's name.
    struct Copiador {
        struct Destino {
            int campo;
            bool valor;
        };
        std::vector<Destino> destinos;
        int campos = 0;
        const std::map<std::int64_t, db::Value>* formas = nullptr;
        int forma = -1, descricao_forma = -1;
        int fornecedor = -1, nome = -1;
    };
    static Copiador copiador(db::ClientDataSet& t, db::Statement& st, const std::map<std::int64_t, db::Value>* formas) {
        Copiador c;
        c.campos = t.fieldCount();
        c.formas = formas;
        bool com_nome = false;
        for (int i = 0; i < st.fieldCount(); ++i) {
            db::Field* f = t.findField(st.fieldName(i));
            c.destinos.push_back({f ? f->index() : -1, f && f->dataType() == Tipo::Float});
            if (formas && st.fieldName(i) == "FORMA_PAGAMENTO") {
                c.forma = i;
            }
            c.fornecedor = st.fieldName(i) == "FORNECEDOR" ? i : c.fornecedor;
            com_nome = com_nome || st.fieldName(i) == "NOME_FORNECEDOR";
        }
        c.descricao_forma = c.forma >= 0 ? t.fieldByName("DESCRICAO_FORMA_PAGAMENTO").index() : -1;
        const db::Field* nome = c.fornecedor >= 0 && !com_nome ? t.findField("NOME_FORNECEDOR") : nullptr;
        c.nome = nome ? nome->index() : -1;
        return c;
    }
    // The statement's current row as the table's fields hold it (a value per field, in order).
    std::vector<db::Value> linha(const Copiador& c, db::Statement& st) {
        std::vector<db::Value> valores(static_cast<std::size_t>(c.campos));
        for (std::size_t i = 0; i < c.destinos.size(); ++i) {
            const Copiador::Destino& d = c.destinos[i];
            if (d.campo < 0) {
                continue;
            }
            const db::Value& v = st.field(static_cast<int>(i));
            valores[static_cast<std::size_t>(d.campo)] = d.valor ? db::Value(arredonda(v.isNull() ? 0.0 : v.asDouble())) : v;
        }
        if (c.descricao_forma >= 0) {
            const db::Value& codigo = st.field(c.forma);
            const auto it = codigo.isNull() ? c.formas->end() : c.formas->find(codigo.asInt64());
            if (it != c.formas->end()) {
                valores[static_cast<std::size_t>(c.descricao_forma)] = it->second;
            }
        }
        if (c.nome >= 0) {
            const db::Value& codigo = st.field(c.fornecedor);
            if (!codigo.isNull()) {
                valores[static_cast<std::size_t>(c.nome)] = nome_fornecedor(codigo.asInt64());
            }
        }
        return valores;
    }

    // The supplier's registered name (none when the code has no registration), looked up once
    // per supplier for each "Filtrar" rather than joined to every title, payment and cheque:
    // a listing holds few suppliers' many rows.
    const db::Value& nome_fornecedor(std::int64_t codigo) {
        const auto achado = nomes_fornecedores_.find(codigo);
        if (achado != nomes_fornecedores_.end()) {
            return achado->second;
        }
        if (!busca_nome_) {
            busca_nome_ = prepara("SELECT FO.NOME FROM CAD_PESSOA FO WHERE FO.CADASTRO = :CADASTRO_FORNECEDOR");
        }
        busca_nome_->param("CADASTRO_FORNECEDOR") = codigo;
        busca_nome_->execute();
        db::Value nome = busca_nome_->next() ? busca_nome_->field(0) : db::Value{};
        busca_nome_->close();
        return nomes_fornecedores_.emplace(codigo, std::move(nome)).first->second;
    }

    // The key of a title as its payments name it. Texts compare as the database compares them,
    // trailing blanks aside.
    static std::string chave_titulo(db::Statement& st) {
        std::string chave;
        chave.reserve(40);
        for (int i = 0; i < 5; ++i) {
            const db::Value& v = st.field(i);
            if (v.type() == db::Value::Type::String) {
                std::string_view parte = v.textView();
                while (!parte.empty() && parte.back() == ' ') {
                    parte.remove_suffix(1);
                }
                chave += parte;
            } else {
                char numero[24];
                const auto fim = std::to_chars(numero, numero + sizeof numero, v.asInt64()).ptr;
                chave.append(numero, fim);
            }
            chave += '\x1f';
        }
        return chave;
    }

    using Titulos = std::unordered_map<std::string, std::vector<db::Value>>;
    // The titles the filter lets through, by key: the values of `campos` read after the key.
    Titulos titulos_filtrados(const std::vector<std::string>& campos, const QString& conta, const QString& junta_conta) {
        Titulos titulos;
        auto st = prepara(("SELECT P.DOCUMENTO, P.FORNECEDOR, P.NUMERO, P.SERIE, P.PARCELA, P.EMISSAO EMISSAO,"
                           " P.VENCIMENTO VENCIMENTO, P.REFERENCIA REFERENCIA" +
                           conta + " FROM MOV_CONTAS_PAGAR P" + junta_conta + filtro_so_titulos_)
                              .toStdString());
        st->execute();
        while (st->next()) {
            std::vector<db::Value> valores;
            for (std::size_t i = 0; i < campos.size(); ++i) {
                valores.push_back(st->field(static_cast<int>(i) + 5));
            }
            titulos.emplace(chave_titulo(*st), std::move(valores));
        }
        return titulos;
    }

    // The paid listing's payments (those after `depois`, when given: " AND ..." on I), as a
    // statement of the columns copia knows.
    QString sql_pagamentos(const QString& depois = {}) const {
        return QStringLiteral("SELECT I.DOCUMENTO DOCUMENTO, I.FORNECEDOR FORNECEDOR, I.NUMERO NUMERO, I.SERIE SERIE,"
                              " I.PARCELA PARCELA, I.FORMA_PAGAMENTO FORMA_PAGAMENTO, I.DATA_PAGAMENTO DATA_PAGAMENTO,"
                              " I.VALOR_PAGO VALOR_PAGO, I.JUROS_PAGO JUROS_PAGO, I.DESCONTO_CONCEDIDO DESCONTO_CONCEDIDO"
                              " FROM MOV_IT_CONTAS_PAGAR I") +
               filtro_so_pagamentos_ + depois;
    }

    // The paid listing's payments, each with its title's dates and reference (and account).
    // The titles the filter lets through are read once and the payments by their own
    // conditions, then matched here: joining every payment to its title in the database costs
    // an index lookup a payment. A payment keeps the place the payments' table gives it.
    void copia_pagamentos(db::ClientDataSet& t, const QString& conta, const QString& junta_conta,
                          const std::map<std::int64_t, db::Value>& formas) {
        const std::vector<std::string> campos = conta.isEmpty()
                                                    ? std::vector<std::string>{"EMISSAO", "VENCIMENTO", "REFERENCIA"}
                                                    : std::vector<std::string>{"EMISSAO", "VENCIMENTO", "REFERENCIA",
                                                                               "PLANO_CONTAS", "DESCRICAO_PLANO_CONTAS"};
        const Titulos titulos = titulos_filtrados(campos, conta, junta_conta);
        std::vector<std::size_t> destinos;
        for (const std::string& c : campos) {
            destinos.push_back(static_cast<std::size_t>(t.fieldByName(c).index()));
        }
        const std::vector<db::Value>* titulo = nullptr;
        copia(t, sql_pagamentos(), &formas, [&](db::Statement& st, Linha* pagamento) {
            if (!pagamento) {
                const auto achado = titulos.find(chave_titulo(st));
                titulo = achado == titulos.end() ? nullptr : &achado->second;
                return titulo != nullptr;
            }
            for (std::size_t i = 0; i < destinos.size(); ++i) {
                (*pagamento)[destinos[i]] = (*titulo)[i];
            }
            return true;
        });
    }

    // The cleared cheques of the paid listing: each once, on its clearing date, its full value
    // paid and the interest and discounts of the payments it made summed.
    QString sql_cheques_pagos() const {
        return QLatin1String(kChequeColunas) +
               ", 'CHEQUE EMITIDO' DESCRICAO_FORMA_PAGAMENTO, CH.DATA_BAIXA DATA_PAGAMENTO,"
               " CH.VALOR VALOR_PAGO, SUM(I.JUROS_PAGO) JUROS_PAGO,"
               " SUM(I.DESCONTO_CONCEDIDO) DESCONTO_CONCEDIDO" +
               QLatin1String(kChequeJuncoes) + QLatin1String(kChequePagamentos) + QLatin1String(kTituloDoPagamento) +
               filtro_cheques_ + QLatin1String(kChequeAgrupa);
    }

    // The paid listing by payment day, handed to tbtemp as the report walks it: a day's rows are
    // its payments in the payments' table order, then its cheques, ordered by the supplier's
    // name (ties keep that order), as the whole listing sorted by day and name gives them. The
    // first days come from the payments walked by date with their titles, so the preview's first
    // page waits for them only; the rest is read at once, titles matched here (see
    // copia_pagamentos), once enough days are out.
    struct PagosPorDia {
        std::unique_ptr<db::Statement> por_data;
        Copiador copia_por_data;
        bool tem_linha = false;  // por_data stands on the first row of a day not yet given
        std::map<std::int64_t, std::vector<Linha>> cheques;  // by day, in their statement's order
        std::optional<std::int64_t> ultimo;  // the last day given
        int dados = 0;                       // rows given so far
        std::map<std::int64_t, db::Value> formas;
        int campo_data = 0, campo_nome = 0;
        int coluna_data = 0;  // of por_data
    };
    // Days by number, no date first as the table sorts it.
    static std::int64_t dia(const db::Value& data) {
        return data.isNull() ? std::numeric_limits<std::int64_t>::min() : data.asDate().toJulianDay();
    }
    // Rows the walk by date gives before the rest is read at once: some pages.
    static constexpr int kLinhasPorData = 2000;

    void abre_pagos_por_dia() {
        db::ClientDataSet& t = tbtemp();
        pagos_dia_ = std::make_unique<PagosPorDia>();
        PagosPorDia& p = *pagos_dia_;
        p.formas = formas_pagamento();
        p.campo_data = t.fieldByName("DATA_PAGAMENTO").index();
        p.campo_nome = t.fieldByName("NOME_FORNECEDOR").index();
        {
            auto st = prepara(sql_cheques_pagos().toStdString());
            st->execute();
            const Copiador c = copiador(t, *st, nullptr);
            while (st->next()) {
                Linha l = linha(c, *st);
                p.cheques[dia(l[static_cast<std::size_t>(p.campo_data)])].push_back(std::move(l));
            }
        }
        // The plan walks the date index: left to itself, the optimizer sorts every payment first.
        p.por_data = prepara((QStringLiteral("SELECT I.DOCUMENTO DOCUMENTO, I.FORNECEDOR FORNECEDOR, I.NUMERO NUMERO,"
                                             " I.SERIE SERIE, I.PARCELA PARCELA, I.FORMA_PAGAMENTO FORMA_PAGAMENTO,"
                                             " I.DATA_PAGAMENTO DATA_PAGAMENTO, I.VALOR_PAGO VALOR_PAGO,"
                                             " I.JUROS_PAGO JUROS_PAGO, I.DESCONTO_CONCEDIDO DESCONTO_CONCEDIDO,"
                                             " P.EMISSAO EMISSAO, P.VENCIMENTO VENCIMENTO, P.REFERENCIA REFERENCIA"
                                             " FROM MOV_IT_CONTAS_PAGAR I JOIN MOV_CONTAS_PAGAR P ON (") +
                              QLatin1String(kPagamentosDoTitulo) + u')' + filtro_so_pagamentos_ + QStringLiteral("  AND ") +
                              condicoes_titulos_ +
                              QStringLiteral(" PLAN JOIN (I ORDER IDX_MOV_IT_CONTAS_PAGAR_DATA, P INDEX (PK_MOV_CONTAS_PAGAR))"
                                             " ORDER BY I.EMPRESA, I.DATA_PAGAMENTO"))
                                 .toStdString());
        p.por_data->execute();
        p.copia_por_data = copiador(t, *p.por_data, &p.formas);
        while (p.por_data->fieldName(p.coluna_data) != "DATA_PAGAMENTO") {
            ++p.coluna_data;
        }
        p.tem_linha = p.por_data->next();
        t.openFeed([this](std::vector<Linha>& linhas) { return proximos_pagos(linhas); });
    }

    // A day's rows in the listing's order.
    void ordena_dia(std::vector<Linha>& dia_linhas) const {
        const auto campo = static_cast<std::size_t>(pagos_dia_->campo_nome);
        std::stable_sort(dia_linhas.begin(), dia_linhas.end(), [campo](const Linha& a, const Linha& b) {
            const db::Value& x = a[campo];
            const db::Value& y = b[campo];
            if (x.isNull() || y.isNull()) {
                return x.isNull() && !y.isNull();
            }
            return x.textView() < y.textView();
        });
    }

    // The next day (or, past the first pages, every day left), with its cheques.
    bool proximos_pagos(std::vector<Linha>& linhas) {
        PagosPorDia& p = *pagos_dia_;
        if (p.dados >= kLinhasPorData) {
            restantes_pagos(linhas);
            return false;
        }
        std::optional<std::int64_t> proximo;
        if (p.tem_linha) {
            proximo = dia(p.por_data->field(p.coluna_data));
        }
        if (!p.cheques.empty() && (!proximo || p.cheques.begin()->first < *proximo)) {
            proximo = p.cheques.begin()->first;
        }
        if (!proximo) {
            p.por_data.reset();
            return false;
        }
        std::vector<Linha> dia_linhas;
        while (p.tem_linha && dia(p.por_data->field(p.coluna_data)) == *proximo) {
            dia_linhas.push_back(linha(p.copia_por_data, *p.por_data));
            p.tem_linha = p.por_data->next();
        }
        if (!p.cheques.empty() && p.cheques.begin()->first == *proximo) {
            for (Linha& l : p.cheques.begin()->second) {
                dia_linhas.push_back(std::move(l));
            }
            p.cheques.erase(p.cheques.begin());
        }
        ordena_dia(dia_linhas);
        p.dados += static_cast<int>(dia_linhas.size());
        p.ultimo = proximo;
        for (Linha& l : dia_linhas) {
            linhas.push_back(std::move(l));
        }
        if (!p.tem_linha && p.cheques.empty()) {
            p.por_data.reset();
            return false;
        }
        return true;
    }

    // Every day after the last one given, read at once.
    void restantes_pagos(std::vector<Linha>& linhas) {
        PagosPorDia& p = *pagos_dia_;
        p.por_data.reset();
        db::ClientDataSet& t = tbtemp();
        std::map<std::int64_t, std::vector<Linha>> dias;
        const std::vector<std::string> campos{"EMISSAO", "VENCIMENTO", "REFERENCIA"};
        const Titulos titulos = titulos_filtrados(campos, {}, {});
        std::vector<std::size_t> destinos;
        for (const std::string& c : campos) {
            destinos.push_back(static_cast<std::size_t>(t.fieldByName(c).index()));
        }
        QString depois;
        if (p.ultimo) {
            depois = *p.ultimo == std::numeric_limits<std::int64_t>::min()
                         ? QStringLiteral("  AND I.DATA_PAGAMENTO IS NOT NULL")
                         : QStringLiteral("  AND I.DATA_PAGAMENTO > :DIA_DADO");
            defineParametro("DIA_DADO", QDate::fromJulianDay(*p.ultimo));
        }
        auto st = prepara(sql_pagamentos(depois).toStdString());
        st->execute();
        const Copiador c = copiador(t, *st, &p.formas);
        while (st->next()) {
            const auto achado = titulos.find(chave_titulo(*st));
            if (achado == titulos.end()) {
                continue;
            }
            Linha l = linha(c, *st);
            for (std::size_t i = 0; i < destinos.size(); ++i) {
                l[destinos[i]] = achado->second[i];
            }
            dias[dia(l[static_cast<std::size_t>(p.campo_data)])].push_back(std::move(l));
        }
        st.reset();
        for (auto& [d, cheques] : p.cheques) {
            std::vector<Linha>& dia_linhas = dias[d];
            for (Linha& l : cheques) {
                dia_linhas.push_back(std::move(l));
            }
        }
        p.cheques.clear();
        for (auto& [d, dia_linhas] : dias) {
            ordena_dia(dia_linhas);
            for (Linha& l : dia_linhas) {
                linhas.push_back(std::move(l));
            }
        }
    }

    // The company's payment forms by code: a handful, read once rather than joined to every
    // payment.
    std::map<std::int64_t, db::Value> formas_pagamento() {
        std::map<std::int64_t, db::Value> formas;
        auto st = prepara("SELECT FP.CADASTRO, FP.DESCRICAO FROM CAD_FORMA_PAGAMENTO FP WHERE FP.EMPRESA = :EMPRESA");
        st->execute();
        while (st->next()) {
            formas.emplace(st->field(0).asInt64(), st->field(1));
        }
        return formas;
    }

    void monta_consulta() {
        db::ClientDataSet& t = tbtemp();
        const bool por_data_fornecedor = agrupa_ == Agrupa::DataFornecedor;
        const bool plano = agrupa_ == Agrupa::PlanoContas;
        const QString pessoa = QStringLiteral(" LEFT OUTER JOIN CAD_PESSOA FO ON (FO.CADASTRO = %1.FORNECEDOR)");
        const QString cidade = QStringLiteral(" LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = FO.CIDADE)");
        // The account only where it groups, the city only where it prints.
        const QString conta = plano ? QStringLiteral(", P.PLANO_CONTAS PLANO_CONTAS, PC.DESCRICAO DESCRICAO_PLANO_CONTAS")
                                    : QString();
        const QString junta_conta = plano ? QStringLiteral(" LEFT OUTER JOIN CAD_PLANO_CONTAS PC ON (PC.EMPRESA = P.EMPRESA"
                                                           " AND PC.CADASTRO = P.PLANO_CONTAS)")
                                          : QString();
        // The note prints by supplier only.
        const QString observacao =
            agrupa_ == Agrupa::Fornecedor ? QStringLiteral(", P.OBSERVACAO OBSERVACAO") : QString();
        const int tipo_grupo = data_grupo();
        const QString data = tipo_grupo == kEmissao      ? QStringLiteral("P.EMISSAO")
                             : tipo_grupo == kVencimento ? QStringLiteral("P.VENCIMENTO")
                                                         : QStringLiteral("I.DATA_PAGAMENTO");
        const QString lado = pago_ ? QStringLiteral("I") : QStringLiteral("P");
        const QString por_data =
            QStringLiteral("SELECT %1 DATA, %2.FORNECEDOR FORNECEDOR, FO.NOME NOME_FORNECEDOR, CI.NOME CIDADE, ")
                .arg(data, lado);
        const QString por_data_fim = QStringLiteral(" GROUP BY %1, %2.FORNECEDOR, FO.NOME, CI.NOME").arg(data, lado);
        if (pago_) {
            const QString pagamentos = QStringLiteral(" FROM MOV_IT_CONTAS_PAGAR I") + QLatin1String(kTituloDoPagamento);
            if (por_data_fornecedor) {
                copia(t, por_data +
                             "SUM(I.VALOR_PAGO) VALOR_PAGO, SUM(I.JUROS_PAGO) JUROS_PAGO,"
                             " SUM(I.DESCONTO_CONCEDIDO) DESCONTO_CONCEDIDO" +
                             pagamentos + pessoa.arg(lado) + cidade + filtro_titulos_ + por_data_fim);
            } else if (agrupa_ == Agrupa::Data) {
                abre_pagos_por_dia();
                return;
            } else {
                // The payments are the company's (P.EMPRESA = I.EMPRESA = :EMPRESA): their forms are
                // the company's too.
                const std::map<std::int64_t, db::Value> formas = formas_pagamento();
                copia_pagamentos(t, conta, junta_conta, formas);
            }
            copia(t, sql_cheques_pagos());
        } else {
            const QString titulos = QStringLiteral(" FROM MOV_CONTAS_PAGAR P");
            if (por_data_fornecedor) {
                copia(t, por_data + "SUM(P.VALOR) VALOR, SUM(P.VALOR) VALOR_TITULO, SUM(P.SALDO) SALDO" + titulos +
                             pessoa.arg(lado) + cidade + filtro_titulos_ + por_data_fim);
            } else {
                copia(t, "SELECT P.DOCUMENTO DOCUMENTO, P.FORNECEDOR FORNECEDOR, P.NUMERO NUMERO,"
                         " P.SERIE SERIE, P.PARCELA PARCELA, P.EMISSAO EMISSAO, P.VENCIMENTO VENCIMENTO,"
                         " P.REFERENCIA REFERENCIA, P.VALOR VALOR, P.VALOR VALOR_TITULO, P.SALDO SALDO" +
                             observacao + conta + titulos + junta_conta + filtro_titulos_);
            }
            // The cheques that stand for titles: a pending one is still owed. They reach the
            // titles' conditions only through the payments they made.
            const bool juntos = cheque_titulo_;
            copia(t, QLatin1String(kChequeColunas) +
                         ", CH.CONTA || ' - ' || COALESCE(CC.DESCRICAO, '') OBSERVACAO, CH.VALOR VALOR,"
                         " IIF(CH.STATUS = 'Pendente', CH.VALOR, 0) SALDO" +
                         QLatin1String(kChequeJuncoes) +
                         (juntos ? QLatin1String(kChequePagamentos) + QLatin1String(kTituloDoPagamento) : QString()) +
                         filtro_cheques_ + (juntos ? QLatin1String(kChequeAgrupa) : QLatin1String("")));
        }
        t.setIndexName(ordem());
        t.first();
    }

    // The order made current begins with the key the printed layout groups on.
    std::string ordem() const {
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        const bool vencimento = tipo_data() == kVencimento;
        const std::string data = vencimento ? "VENCIMENTO" : "EMISSAO";
        switch (agrupa_) {
        case Agrupa::DataFornecedor: return numerica ? "IDX_DATA_FORNECEDOR" : "IDX_DATA_FORNECEDOR_NOME";
        case Agrupa::Fornecedor: return numerica ? "IDXFORNECEDOR_" + data : "IDXNOME_FORNECEDOR_" + data;
        case Agrupa::ChequesTitulos:
            return numerica ? "IDX" + data + "_DOCUMENTO"
                            : (vencimento ? "IDXDOCUMENTO_NOME_VECTO" : "IDXDOCUMENTO_NOME_EMISSAO");
        case Agrupa::Data:
            return pago_ ? "IDXDATA_PAGAMENTO" : data_grupo() == kEmissao ? "IDXDATA_EMISSAO" : "IDXDATA_VENCIMENTO";
        case Agrupa::PlanoContas: return numerica ? "IDXPLANO_CONTAS_" + data : "IDXDESC_PLANO_CONTAS_" + data;
        default: return numerica ? "IDX" + data : "IDXNOME_FORNECEDOR_" + data;
        }
    }

    void monta_total_mensal() {
        define_tabela_mensal(tbtemp_mes_);
        somas_ = &tbtemp_mes_;
        const QString mes = mes_pagamento_.isEmpty() ? QStringLiteral("P.VENCIMENTO") : mes_pagamento_;
        auto st = prepara(("SELECT EXTRACT(YEAR FROM T.MES), EXTRACT(MONTH FROM T.MES), SUM(T.VALOR), SUM(T.SALDO)"
                           " FROM (SELECT " + mes + " MES, P.VALOR, P.SALDO FROM MOV_CONTAS_PAGAR P" + filtro_somas_ +
                           ") T GROUP BY 1, 2")
                              .toStdString());
        st->execute();
        while (st->next()) {
            acrescenta_mes(tbtemp_mes_, st->field(0).isNull() ? 0 : st->field(0).asInteger(),
                           st->field(1).isNull() ? 0 : st->field(1).asInteger(), arredonda(st->field(2).asDouble()),
                           arredonda(st->field(3).asDouble()));
        }
        tbtemp_mes_.first();
    }

    void monta_total_fornecedor() {
        db::ClientDataSet& t = tbtemp_fornecedor_;
        somas_ = &t;
        t.close();
        if (t.fieldCount() == 0) {
            t.addFieldDef({"FORNECEDOR", Tipo::Integer});
            t.addFieldDef({"NOME", Tipo::String, 80});
            for (const char* campo : {"VALOR", "VALOR_PAGO", "SALDO"}) {
                t.addFieldDef({campo, Tipo::Float});
            }
            t.addIndex("IDXFORNECEDOR", "FORNECEDOR");
        }
        t.createDataSet();
        t.setIndexName({});
        copia(t, "SELECT P.FORNECEDOR FORNECEDOR, F.NOME NOME, SUM(P.VALOR) VALOR, SUM(P.VALOR) - SUM(P.SALDO) VALOR_PAGO,"
                 " SUM(P.SALDO) SALDO FROM MOV_CONTAS_PAGAR P LEFT OUTER JOIN CAD_PESSOA F ON (F.CADASTRO = P.FORNECEDOR)" +
                     filtro_somas_ + " GROUP BY 1, 2");
        t.setIndexName("IDXFORNECEDOR");
        t.first();
    }

    // The layout the grouping and the listing print, with its group.
    LayoutPagar layout() const {
        LayoutPagar l;
        const bool pago = pago_;
        l.contagem = pago ? QStringLiteral("Pagamentos") : QStringLiteral("Parcelas");
        const auto emissao = [] { return texto("Emissão", "EMISSAO", 55); };
        const auto vencto = [] { return texto("Vencto", "VENCIMENTO", 55); };
        const auto nome = [](double largura) { return texto("Nome do Fornecedor", "NOME_FORNECEDOR", largura); };
        const auto pagos = [](std::vector<forms::ColunaRelatorio>& c, double juros, double valor_pago) {
            c.push_back(valor("Juros", "JUROS_PAGO", juros));
            c.push_back(valor("Desc.", "DESCONTO_CONCEDIDO", juros));
            c.push_back(valor("Valor Pago", "VALOR_PAGO", valor_pago));
        };
        const auto grupo = [&l](const char* nome_grupo, const char* campo, const QString& contagem,
                                std::function<QString(report::Context&)> rotulo) {
            l.grupo = true;
            l.g.nome = QLatin1String(nome_grupo);
            l.g.campo = QLatin1String(campo);
            l.g.contagem = contagem;
            l.g.rotulo = std::move(rotulo);
        };
        const QString contagem = l.contagem;
        switch (agrupa_) {
        case Agrupa::TotalMensal:
            l.contagem.clear();
            l.colunas = {numero("Ano", "ANO", 60), texto("Mês", "MES", 200), valor("Valor", "VALOR", 150),
                         valor("Valor Pago", "VALOR_PAGO", 150), valor("Saldo", "SALDO", 150)};
            return l;
        case Agrupa::FornecedorTotal:
            l.contagem.clear();
            l.colunas = {numero("Código", "FORNECEDOR", 60), texto("Nome do Fornecedor", "NOME", 296),
                         valor("Valor", "VALOR", 120), valor("Valor Pago", "VALOR_PAGO", 120),
                         valor("Saldo", "SALDO", 120)};
            return l;
        case Agrupa::DataFornecedor:
            l.contagem.clear();
            if (pago) {
                l.colunas = {numero("Código", "FORNECEDOR", 50), nome(270), texto("Cidade", "CIDADE", 146)};
                pagos(l.colunas, 80, 90);
            } else {
                l.colunas = {numero("Código", "FORNECEDOR", 50), nome(300), texto("Cidade", "CIDADE", 166),
                             valor("Valor", "VALOR_TITULO", 100), valor("Saldo", "SALDO", 100)};
            }
            grupo("data", "DATA", {}, [](report::Context&) { return QStringLiteral("==>"); });
            l.g.cabecalho = {texto("", "DATA", 80)};
            return l;
        case Agrupa::PlanoContas:
            l.contagem.clear();
            l.colunas = {texto("Plano de Contas", "PLANO_CONTAS", 110)};
            if (pago) {
                // Paid rows carry what was paid, not the title's value and balance.
                l.colunas.push_back(texto("Descrição do Plano de Contas", "DESCRICAO_PLANO_CONTAS", 326));
                pagos(l.colunas, 90, 100);
            } else {
                l.colunas.push_back(texto("Descrição do Plano de Contas", "DESCRICAO_PLANO_CONTAS", 406));
                l.colunas.push_back(valor("Valor", "VALOR_TITULO", 100));
                l.colunas.push_back(valor("Saldo", "SALDO", 100));
            }
            grupo("plano_contas", "PLANO_CONTAS", {}, [](report::Context& c) {
                return c.text(QStringLiteral("PLANO_CONTAS")) + QStringLiteral("   ") +
                       c.text(QStringLiteral("DESCRICAO_PLANO_CONTAS"));
            });
            return l;
        case Agrupa::Fornecedor:
            l.colunas = colunas_titulos_inicio();
            l.colunas.push_back(emissao());
            l.colunas.push_back(vencto());
            if (pago) {
                l.colunas.push_back(texto("Referência", "REFERENCIA", 150));
                l.colunas.push_back(texto("Forma Pagamento", "DESCRICAO_FORMA_PAGAMENTO", 119));
                l.colunas.push_back(texto("Data Pagto", "DATA_PAGAMENTO", 55));
                pagos(l.colunas, 60, 70);
            } else {
                l.colunas.push_back(texto("Referência", "REFERENCIA", 180));
                l.colunas.push_back(texto("Observação", "OBSERVACAO", 165));
                l.colunas.push_back(valor("Valor", "VALOR_TITULO", 75));
                l.colunas.push_back(valor("Saldo", "SALDO", 75));
            }
            grupo("fornecedor", "FORNECEDOR", contagem,
                  [](report::Context& c) { return data_rotulo(c, QStringLiteral("NOME_FORNECEDOR")); });
            l.g.cabecalho = {numero("", "FORNECEDOR", 50), texto("", "NOME_FORNECEDOR", 400)};
            return l;
        case Agrupa::ChequesTitulos: {
            l.colunas = {numero("Forn.", "FORNECEDOR", 40), nome(pago ? 130 : 170), numero("Número", "NUMERO", 50),
                         numero("Parc", "PARCELA", 28), emissao(), vencto()};
            if (pago) {
                l.colunas.push_back(texto("Referência", "REFERENCIA", 128));
                l.colunas.push_back(texto("Data Pag.", "DATA_PAGAMENTO", 55));
                pagos(l.colunas, 58, 65);
            } else {
                l.colunas.push_back(texto("Referência", "REFERENCIA", 168));
                l.colunas.push_back(valor("Valor", "VALOR_TITULO", 75));
                l.colunas.push_back(valor("Saldo", "SALDO", 75));
            }
            const auto nome_grupo = [](report::Context& c) {
                const QString doc = c.text(QStringLiteral("DOCUMENTO"));
                return doc == QLatin1String("CH") ? QStringLiteral("CHEQUES EMITIDOS") : QStringLiteral("TITULOS DE ") + doc;
            };
            grupo("documento", "DOCUMENTO", contagem,
                  [nome_grupo](report::Context& c) { return nome_grupo(c) + QStringLiteral(" ==>"); });
            l.titulo_grupo = nome_grupo;
            return l;
        }
        case Agrupa::Data:
            l.colunas = colunas_titulos_inicio();
            if (pago) {
                l.colunas.push_back(emissao());
                l.colunas.push_back(vencto());
                l.colunas.push_back(nome(130));
                l.colunas.push_back(texto("Referência", "REFERENCIA", 105));
                l.colunas.push_back(texto("Forma Pagamento", "DESCRICAO_FORMA_PAGAMENTO", 90));
                pagos(l.colunas, 55, 65);
                grupo("data", "DATA_PAGAMENTO", contagem,
                      [](report::Context& c) { return data_rotulo(c, QStringLiteral("DATA_PAGAMENTO")); });
            } else {
                const bool emissao_grupo = data_grupo() == kEmissao;
                // The date that is not the group's.
                l.colunas.push_back(emissao_grupo ? vencto() : emissao());
                l.colunas.push_back(numero("Forn.", "FORNECEDOR", 40));
                l.colunas.push_back(nome(170));
                l.colunas.push_back(texto("Referência", "REFERENCIA", 195));
                l.colunas.push_back(valor("Valor", "VALOR_TITULO", 75));
                l.colunas.push_back(valor("Saldo", "SALDO", 75));
                const QString chave = emissao_grupo ? QStringLiteral("EMISSAO") : QStringLiteral("VENCIMENTO");
                grupo("data", emissao_grupo ? "EMISSAO" : "VENCIMENTO", contagem,
                      [chave](report::Context& c) { return data_rotulo(c, chave); });
            }
            return l;
        default:
            l.colunas = colunas_titulos_inicio();
            l.colunas.push_back(emissao());
            l.colunas.push_back(vencto());
            l.colunas.push_back(numero("Fornec.", "FORNECEDOR", 40));
            if (pago) {
                l.colunas.push_back(nome(130));
                l.colunas.push_back(texto("Forma de Pagto", "DESCRICAO_FORMA_PAGAMENTO", 100));
                l.colunas.push_back(texto("Data Pagto", "DATA_PAGAMENTO", 55));
                pagos(l.colunas, 55, 65);
            } else {
                l.colunas.push_back(nome(170));
                l.colunas.push_back(texto("Referência", "REFERENCIA", 140));
                l.colunas.push_back(valor("Valor", "VALOR_TITULO", 75));
                l.colunas.push_back(valor("Saldo", "SALDO", 75));
            }
            return l;
        }
    }

    QCheckBox* cbfiltrar_data_ = nullptr;
    QComboBox* cbfiltro_ = nullptr;
    QCheckBox* cbprovisoes_ = nullptr;
    QCheckBox* cbnao_provisoes_ = nullptr;
    std::vector<QCheckBox*> caixas_agrupa_;
    OpcoesDataTitulos opcoes_data_;
    bool nao_provisoes_ = false;
    qsizetype inicio_comum_ = 0;
    // What "Filtrar" built: the listing of payments, the WHERE texts of titles (and payments),
    // of the sums over titles and of cheques, the payment month of a title for the sums, and
    // whether the cheques are filtered on the titles they paid.
    bool pago_ = false;
    QString filtro_titulos_, filtro_somas_, filtro_cheques_, mes_pagamento_;
    QString filtro_so_titulos_, filtro_so_pagamentos_;
    bool cheque_titulo_ = false;
    Agrupa agrupa_ = Agrupa::Nenhum;
    db::ClientDataSet tbtemp_mes_;
    db::ClientDataSet tbtemp_fornecedor_;
    db::ClientDataSet* somas_ = &tbtemp_mes_;
    std::unordered_map<std::int64_t, db::Value> nomes_fornecedores_;
    std::unique_ptr<db::Statement> busca_nome_;
    std::unique_ptr<report::RowSource> fonte_somas_;
    QString condicoes_titulos_;  // filtro_so_titulos_'s conditions, without WHERE
    std::unique_ptr<PagosPorDia> pagos_dia_;
};

}  // namespace contas_pagar_fornecedor

void registra_contas_pagar_por_fornecedor_detalhado() {
    using namespace contas_pagar_fornecedor;
    registerScreen(kTelaPagarFornecedor, kTituloPagarFornecedor, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_contas_pagar_por_fornecedor_detalhado>(pai);
    });
}

}  // namespace zx::relatorios_financeiros
