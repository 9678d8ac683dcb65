/*
 * Sums receivables into one row per customer, by one of two paths chosen in filtra_dados. The
 * title list streams titles to worker threads that add up value, late interest and current
 * balance; the payment list lets the database sum what was paid. Both fill the same temporary
 * table but different money fields, and ajusta_relatorio turns the declared columns to the payment
 * fields when needed. The steps depend on each other: valida_membro sets taxa_ before filtra_dados
 * uses it, and filtra_dados sets pago_ before ajusta_relatorio reads it.
 */
#include "finance/banking/urel_contas_receber_por_cliente_resumido.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/juros_titulo.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace zx::bancario {
namespace rel_receber_cliente_resumido {

using report::Align;
using Tipo = db::ColumnInfo::Type;

const QString kTelaReceberClienteResumido = QStringLiteral("frmrel_contas_receber_por_cliente_resumido");
const QString kTituloReceberClienteResumido =
    QStringLiteral("Relatório das Contas a Receber por Cliente Resumido");
const QString kMascaraReceberCliente = QStringLiteral(",0.00");
// Position of "Recebimento" among the date kinds: the payment date, which only the payment
// list reads.
constexpr int kTipoRecebimentoCliente = 2;

// The titles alone: joined per title, the customer costs more than the titles themselves, so
// it is read apart unless the filter names it (route, maintenance contract).
const char* const kTitulosReceberCliente =
    "SELECT R.CLIENTE R_CLIENTE, R.VENCIMENTO R_VENCIMENTO, R.VALOR R_VALOR, R.SALDO R_SALDO,"
    " R.ULTIMA_DATA_PAGAMENTO R_ULTIMA_DATA_PAGAMENTO";
// Adds the name and the exemption flag as result columns 5 and 6, after the five title columns;
// le_titulos reads them by position.
const char* const kTitulosClienteJunto =
    ", CL.NOME CL_NOME, CL.CLI_NAO_COBRAR_JUROS_MENSAL FROM MOV_CONTAS_RECEBER R"
    " LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = R.CLIENTE)";
// Column order is code, name, exemption flag, as le_titulos expects when it fills its lookup.
const char* const kClientesReceberCliente = "SELECT CL.CADASTRO, CL.NOME, CL.CLI_NAO_COBRAR_JUROS_MENSAL FROM CAD_PESSOA CL";

const char* const kPagamentosReceberCliente =
    R"sql(SELECT I.CLIENTE I_CLIENTE, CL.NOME CL_NOME, SUM(I.VALOR_PAGO) I_VALOR_PAGO,
       SUM(I.JUROS_PAGO) I_JUROS_PAGO, SUM(I.DESCONTO_CONCEDIDO) I_DESCONTO_CONCEDIDO
  FROM MOV_IT_CONTAS_RECEBER I
  LEFT OUTER JOIN MOV_CONTAS_RECEBER R ON (R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA AND
       R.DOCUMENTO = I.DOCUMENTO AND R.CLIENTE = I.CLIENTE AND R.NUMERO = I.NUMERO AND R.SERIE = I.SERIE AND
       R.PARCELA = I.PARCELA)
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = I.CLIENTE))sql";

forms::DeclaracaoRelatorio declaracao_receber_cliente_resumido() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTelaReceberClienteResumido;
    d.titulo = kTituloReceberClienteResumido;
    d.titulo_relatorio = kTituloReceberClienteResumido;
    d.caminho = forms::Caminho::B;
    d.alias = QStringLiteral("R");
    forms::FiltroData data;
    data.legenda = QStringLiteral("Data");
    // The position in this list is what recebimento() compares, so "Recebimento" has to stay
    // third, at index 2. Its column belongs to the payments table I, which the title query does
    // not read.
    data.tipos = {{QStringLiteral("Emissão"), QStringLiteral("R.EMISSAO"), QStringLiteral("Emissão")},
                  {QStringLiteral("Vencimento"), QStringLiteral("R.VENCIMENTO"), QStringLiteral("Vencimento")},
                  {QStringLiteral("Recebimento"), QStringLiteral("I.DATA_PAGAMENTO"),
                   QStringLiteral("Data Recebimento")}};
    data.tipo_padrao = 1;
    d.datas = {data};
    // These filters may name the customer table CL; le_titulos looks for that in the finished
    // filter to decide on the join.
    d.codigos = filtros_contas_receber();
    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 true,
                 {{QStringLiteral("cblistar_todos_titulos"), QStringLiteral("Todos os Títulos"), false},
                  {QStringLiteral("cblistar_titulos_abertos"), QStringLiteral("Títulos em Aberto"), true},
                  {QStringLiteral("cblistar_titulos_pagos"), QStringLiteral("Títulos Pagos"), false}}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                forms::ordem_numerica_alfabetica()};
    // The list of titles; the payment list shows other sums in the same three columns.
    d.colunas = {{QStringLiteral("Cliente"), "CLIENTE", 60, Align::Right},
                 {QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 330},
                 {QStringLiteral("Valor"), "VALOR", 105, Align::Right, kMascaraReceberCliente, true},
                 {QStringLiteral("Juros Atual"), "JUROS_ATUAL", 105, Align::Right, kMascaraReceberCliente, true},
                 {QStringLiteral("Saldo Atual"), "SALDO_ATUAL", 105, Align::Right, kMascaraReceberCliente, true}};
    return d;
}

// The payment list's column in place of each column of the title list.
struct ColunaPagoCliente {
    const char* titulos;
    const char* pagos;
    const char* legenda;
};
// The left name is both the declared column and the root of the report element names. The figures
// change places: the payment list shows the interest paid where the title list shows the title's
// value.
const ColunaPagoCliente kColunasPagoCliente[] = {
    {"VALOR", "JUROS_PAGO", "Juros"},
    {"JUROS_ATUAL", "DESCONTO_CONCEDIDO", "Desconto"},
    {"SALDO_ATUAL", "VALOR_PAGO", "Valor Pago"},
};

// A title as its customer's sums need it.
struct TituloReceberCliente {
    int cliente = 0;
    bool isento = false;  // no late interest for this customer
    double valor = 0;
    double saldo = 0;
    QDate vencimento;
    QDate ultima_data_pagamento;
};
// Running sums in plain doubles, rounded to cents when the customer's row is written. An entry
// starts at zero, so it can be added to as soon as the map creates it.
struct SomasReceberCliente {
    double valor = 0, juros = 0, saldo = 0;
};
using SomasPorCliente = std::unordered_map<int, SomasReceberCliente>;

// The interest of a million titles costs as much as reading them: workers sum the titles by
// customer, each into sums of its own, while the rows are still being fetched. A full queue is
// summed by the reader itself.
class SomaTitulosReceberCliente {
public:
    SomaTitulosReceberCliente(bool calcular, double taxa, const QDate& hoje, int carencia)
        : calcular_(calcular), taxa_(taxa), hoje_(hoje), carencia_(carencia) {
        // The processors this process may use, less the reader's.
        const int trabalhadores = std::clamp(QThread::idealThreadCount() - 1, 1, 4);
        // Sized before any thread starts and not resized afterwards: the workers hold references
        // to its elements, which a reallocation would leave dangling.
        parciais_.resize(static_cast<std::size_t>(trabalhadores) + 1);  // the last one is the reader's
        for (std::size_t i = 0; i < static_cast<std::size_t>(trabalhadores); ++i) {
            threads_.emplace_back([this, i] { trabalha(parciais_[i]); });
        }
        lote_.reserve(kLote);
    }
    // Also covers a read that fails halfway: the threads must be joined before they are destroyed,
    // or the program terminates.
    ~SomaTitulosReceberCliente() { encerra(); }

    void adiciona(const TituloReceberCliente& t) {
        // lote_ belongs to the reading thread and has no lock, so this method may be called from
        // that thread alone.
        lote_.push_back(t);
        if (lote_.size() < kLote) {
            return;
        }
        std::vector<TituloReceberCliente> lote;
        // Takes the full batch and leaves an empty one in its place, ready for the next title.
        lote.swap(lote_);
        lote_.reserve(kLote);
        {
            std::lock_guard trava(m_);
            // The limit bounds the memory when reading outruns the workers: 16 batches of 4096 are
            // 65,536 titles waiting.
            if (fila_.size() < kFilaMaxima) {
                fila_.push_back(std::move(lote));
                cv_.notify_one();
                return;
            }
        }
        // Runs after the lock is released, so the workers can go on taking batches meanwhile. The
        // last partial sum is written by the reader alone and needs no lock.
        soma(parciais_.back(), lote);
    }

    // Every title summed; a worker's failure is raised here.
    SomasPorCliente conclui() {
        // The last titles rarely fill a batch, so adiciona has not handed them over; without this
        // line they would be left out of the sums.
        soma(parciais_.back(), lote_);
        lote_.clear();
        // Joining comes before the failure and the partial sums are read: afterwards no worker can
        // write to them, so no lock is needed.
        encerra();
        if (falha_) {
            std::rethrow_exception(falha_);
        }
        // Moves the reader's sums out as the starting point, so this can be called once per
        // object. The loop below stops short of the last element for the same reason.
        SomasPorCliente total = std::move(parciais_.back());
        for (std::size_t i = 0; i + 1 < parciais_.size(); ++i) {
            for (const auto& [cliente, s] : parciais_[i]) {
                // A customer's titles may have been spread over several workers; the entry is
                // created at zero if the reader had none of them.
                SomasReceberCliente& t = total[cliente];
                t.valor += s.valor;
                t.juros += s.juros;
                t.saldo += s.saldo;
            }
        }
        return total;
    }

private:
    static constexpr std::size_t kLote = 4096;
    static constexpr std::size_t kFilaMaxima = 16;

    // Reads constants and writes to the map it is given, so threads can run it at the same time as
    // long as each passes its own map.
    void soma(SomasPorCliente& somas, const std::vector<TituloReceberCliente>& lote) const {
        for (const TituloReceberCliente& t : lote) {
            SomasReceberCliente& s = somas[t.cliente];
            s.valor += t.valor;
            // Without interest the balance is the open balance rounded title by title, and the
            // interest sum stays at 0.
            if (!calcular_) {
                s.saldo += arredonda_valor(t.saldo, 2);
                continue;
            }
            // An exempt customer goes through the same rule with a rate of zero.
            const JurosTitulo j = calcula_juros_titulo(t.saldo, t.vencimento, t.ultima_data_pagamento, hoje_,
                                                       t.isento ? 0.0 : taxa_, carencia_);
            s.juros += j.juros_atual;
            s.saldo += j.saldo_atual;
        }
    }

    void trabalha(SomasPorCliente& somas) {
        for (;;) {
            std::vector<TituloReceberCliente> lote;
            {
                std::unique_lock trava(m_);
                // The condition is tested under the lock before sleeping and after waking, so a
                // spurious wake-up or a batch queued earlier does no harm.
                cv_.wait(trava, [this] { return fim_ || !fila_.empty(); });
                // An empty queue here means the end was announced. With batches still waiting the
                // worker goes on, so the queue is drained before the threads leave.
                if (fila_.empty()) {
                    return;
                }
                lote = std::move(fila_.front());
                fila_.pop_front();
            }
            // An exception leaving a thread's function would end the program. The first one is
            // kept for conclui to raise, and the worker goes on with the next batch so the queue
            // still empties.
            try {
                soma(somas, lote);
            } catch (...) {
                std::lock_guard trava(m_);
                if (!falha_) {
                    falha_ = std::current_exception();
                }
            }
        }
    }

    void encerra() {
        {
            // Set under the mutex so that a worker between its test and its sleep cannot miss the
            // change and wait for ever.
            std::lock_guard trava(m_);
            fim_ = true;
        }
        cv_.notify_all();
        for (std::thread& t : threads_) {
            // Called by conclui and again by the destructor; the second time the threads are
            // already joined and are passed over.
            if (t.joinable()) {
                t.join();
            }
        }
    }

    const bool calcular_;
    const double taxa_;
    const QDate hoje_;
    const int carencia_;
    // Guards fila_, fim_ and falha_ while the workers run. The partial sums stay outside it
    // because each has one writer.
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::vector<TituloReceberCliente>> fila_;
    bool fim_ = false;
    std::exception_ptr falha_;
    std::vector<SomasPorCliente> parciais_;
    std::vector<std::thread> threads_;
    // The batch being filled by the reader, not yet visible to the workers.
    std::vector<TituloReceberCliente> lote_;
};

class Tfrmrel_contas_receber_por_cliente_resumido : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_contas_receber_por_cliente_resumido(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_receber_cliente_resumido(), pai) {
        // The base constructor has already built these controls from the declaration. findChild
        // returns null for an unknown name and the pointers are used without a test, so the names
        // must match.
        cbfiltrar_data_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_data"));
        cbfiltro_ = findChild<QComboBox*>(QStringLiteral("cbfiltro"));
        cbtodos_ = findChild<QCheckBox*>(QStringLiteral("cblistar_todos_titulos"));
        cbabertos_ = findChild<QCheckBox*>(QStringLiteral("cblistar_titulos_abertos"));
        cbpagos_ = findChild<QCheckBox*>(QStringLiteral("cblistar_titulos_pagos"));

        auto* gb = findChild<QGroupBox*>(QStringLiteral("gbfiltrar"));
        // The cast is not checked: it relies on the group box having a vertical layout.
        auto* lg = static_cast<QVBoxLayout*>(gb->layout());
        auto* rotulo = new QLabel(QStringLiteral("% de Juros por Dia de Atraso"), gb);
        rotulo->setObjectName(QStringLiteral("lbtaxa_juros_mensal"));
        lg->addWidget(rotulo);
        auto* linha = new QHBoxLayout;
        taxa_juros_ = cria_taxa_juros(gb, 70);
        linha->addWidget(taxa_juros_.cbcalcular);
        linha->addWidget(taxa_juros_.edttaxa);
        linha->addStretch();
        lg->addLayout(linha);
        cbconvenio_ = new QCheckBox(QStringLiteral("Listar Títulos dos Convênios"), gb);
        cbconvenio_->setObjectName(QStringLiteral("cblistar_titulo_convenio"));
        lg->addWidget(cbconvenio_);
        cbcontrato_ = new QCheckBox(QStringLiteral("Listar Clientes dos Contratos de Manutenção"), gb);
        cbcontrato_->setObjectName(QStringLiteral("cblistar_titulo_contrato_manutencao"));
        lg->addWidget(cbcontrato_);
        // The box is shown when the company's field exists and holds '2'; without the data module
        // or the field it stays hidden, and unticked it adds no condition.
        const db::Field* contratos = dm ? dm->qryempresa.findField("UTILIZA_CONTRATO_MANUTENCAO") : nullptr;
        cbcontrato_->setVisible(contratos && contratos->asString() == QLatin1String("2"));

        connect(cbfiltro_, &QComboBox::currentIndexChanged, this, [this] { cbfiltroChange(); });
        // Ticked, the box proposes its default date kind, which frees the lists by itself.
        connect(cbfiltrar_data_, &QCheckBox::toggled, this, [this](bool marcado) {
            if (!marcado) {
                cbfiltroChange();
            }
        });
        // The payment date belongs to the payment list: it stays ticked while it is filtered.
        connect(cbpagos_, &QCheckBox::toggled, this, [this](bool marcado) {
            // Ticking the box again emits toggled once more, this time with true, so the condition
            // fails and the call does not repeat itself.
            if (!marcado && recebimento()) {
                cbpagos_->setChecked(true);
            }
        });
    }

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"CLIENTE", Tipo::Integer});
        t.addFieldDef({"NOME_CLIENTE", Tipo::String, 80});
        // The first three serve the title list and the last three the payment list; a run fills
        // one set and leaves the other unset.
        for (const char* campo :
             {"VALOR", "JUROS_ATUAL", "SALDO_ATUAL", "JUROS_PAGO", "DESCONTO_CONCEDIDO", "VALOR_PAGO"}) {
            t.addFieldDef({campo, Tipo::Float});
        }
        // The second column settles ties, so customers of the same name follow one another by
        // code.
        t.addIndex("IDXCLIENTE", "CLIENTE;NOME_CLIENTE");
        t.addIndex("IDXNOME_CLIENTE", "NOME_CLIENTE;CLIENTE");
    }

    void limpa_membro() override { limpa_opcoes(); }

    // The rate typed, checked with the filters, before anything is read; 0 when interest is
    // not calculated.
    void valida_membro() override { taxa_ = valida_taxa_juros(taxa_juros_); }

    void filtra_dados() override {
        const double taxa = taxa_;
        pago_ = marcada(QStringLiteral("cblistar_titulos_pagos")) || recebimento();
        titulo_relatorio = pago_ ? QStringLiteral("Relatório das Contas a Receber ( Pagos ) por Cliente Resumido")
                           : marcada(QStringLiteral("cblistar_titulos_abertos"))
                               ? QStringLiteral("Relatório das Contas a Receber ( em Aberto ) por Cliente Resumido")
                               : QStringLiteral("Relatório das Contas a Receber ( Todos ) por Cliente Resumido");
        // These conditions are added to the filter before either query is built from it. They
        // start with AND, so the filter must already hold a WHERE clause.
        if (!pago_ && marcada(QStringLiteral("cblistar_titulos_abertos"))) {
            filtro_relatorio += QStringLiteral("  AND R.SALDO > 0");
        }
        if (!cbconvenio_->isChecked()) {
            filtro_relatorio += QStringLiteral("   AND R.CONVENIO IS NULL");
        }
        if (cbcontrato_->isChecked()) {
            // Naming CL here also makes le_titulos join the customer table, as it searches the
            // filter for that prefix.
            filtro_relatorio += QStringLiteral("   AND CL.CLI_CONTRATO_MANUTENCAO = '2'");
        }
        if (pago_) {
            le_pagamentos();
        } else {
            le_titulos(taxa);
        }
        db::ClientDataSet& t = tbtemp();
        // Rows arrive in no useful order, since the title sums come out of a hash map; the index
        // gives the order shown and printed.
        t.setIndexName(marcada(QStringLiteral("cbordem_numerica")) ? "IDXCLIENTE" : "IDXNOME_CLIENTE");
        t.first();
    }

    void ajusta_relatorio(report::Report& r) override {
        if (!pago_) {
            return;
        }
        // For VALOR, the heading qrlvalor becomes "Juros", the detail qrdvalor reads JUROS_PAGO
        // and total_VALOR sums JUROS_PAGO. Element names use lower case and totals keep the upper
        // case. The title list needs none of this, as the declaration already describes it.
        for (const ColunaPagoCliente& c : kColunasPagoCliente) {
            const QString de = QString::fromLatin1(c.titulos);
            r.element(QStringLiteral("colunas"), QStringLiteral("qrl") + de.toLower()).text = QString::fromUtf8(c.legenda);
            r.element(QStringLiteral("detalhe"), QStringLiteral("qrd") + de.toLower()).field = QString::fromLatin1(c.pagos);
            for (const auto& total : r.totals()) {
                if (total->name == QStringLiteral("total_") + de) {
                    total->field = QString::fromLatin1(c.pagos);
                }
            }
        }
    }

private:
    bool recebimento() const {
        // Both tests are needed: the combo box can still stand on "Recebimento" while the date
        // filter is off.
        return cbfiltrar_data_->isChecked() && cbfiltro_->currentIndex() == kTipoRecebimentoCliente;
    }

    // "Recebimento" takes the payment list and locks the two title lists.
    void cbfiltroChange() {
        // Runs when the kind changes, when the date filter is turned off and when the options are
        // cleared. Leaving "Recebimento" unlocks the two boxes but does not change any tick.
        const bool pagamento = recebimento();
        cbtodos_->setEnabled(!pagamento);
        cbabertos_->setEnabled(!pagamento);
        if (pagamento) {
            cbpagos_->setChecked(true);
        }
    }

    void limpa_opcoes() {
        limpa_taxa_juros(taxa_juros_);
        cbconvenio_->setChecked(false);
        cbcontrato_->setChecked(false);
        // Comes last so the locks match the state of the date controls after the clearing.
        cbfiltroChange();
    }

    // One row per title, summed per customer as it is read: the titles themselves are not
    // printed, so only the customers are kept.
    void le_titulos(double taxa) {
        struct Cliente {
            QString nome;
            bool isento = false;
        };
        // Decided on the finished filter text, so conditions that name CL have to be in it before
        // this method is called.
        const bool junto = filtro_relatorio.contains(QStringLiteral("CL."));
        std::unordered_map<int, Cliente> pessoas;
        if (!junto) {
            // Only the customer filtered, when there is one.
            auto cl = prepara(std::string(kClientesReceberCliente) +
                              (parametros().count("CLIENTE") ? " WHERE CL.CADASTRO = :CLIENTE" : ""));
            cl->execute();
            while (cl->next()) {
                // Holds customers with or without titles; the map below keeps those that do have
                // some.
                pessoas[cl->field(0).asInteger()] = {cl->field(1).asString(), cl->field(2).asString() == QLatin1String("2")};
            }
        }
        std::unordered_map<int, Cliente> clientes;
        // The worker threads start here, with today's date and the days of grace fixed for the
        // whole run. If reading fails later, the destructor stops them.
        SomaTitulosReceberCliente somas(taxa_juros_.cbcalcular->isChecked(), taxa, relogio().date(),
                                        carencia_juros_empresa());
        auto st = prepara(std::string(kTitulosReceberCliente) +
                          (junto ? kTitulosClienteJunto : " FROM MOV_CONTAS_RECEBER R") + filtro_relatorio.toStdString());
        st->execute();
        TituloReceberCliente t;
        while (st->next()) {
            t.cliente = st->field(0).asInteger();
            // Inserts an empty customer on the first title of a code and finds the existing one
            // afterwards, so name and exemption are fetched once per customer.
            auto [it, novo] = clientes.try_emplace(t.cliente);
            if (novo) {
                if (junto) {
                    it->second = {st->field(5).asString(), st->field(6).asString() == QLatin1String("2")};
                } else if (const auto p = pessoas.find(t.cliente); p != pessoas.end()) {
                    // A code not found in CAD_PESSOA keeps an empty name and pays interest like a
                    // customer without exemption.
                    it->second = p->second;
                }
            }
            t.isento = it->second.isento;
            t.vencimento = st->field(1).asDate();
            t.valor = st->field(2).asDouble();
            t.saldo = st->field(3).asDouble();
            t.ultima_data_pagamento = st->field(4).asDate();
            // The same t serves every row, which works because adiciona stores a copy and the loop
            // sets all six fields each time.
            somas.adiciona(t);
        }
        db::ClientDataSet& tb = tbtemp();
        // conclui waits for the workers and raises their failure before the first row is appended,
        // so a failed calculation leaves no partial list.
        for (const auto& [cliente, s] : somas.conclui()) {
            tb.append();
            tb.fieldByName("CLIENTE").setValue(cliente);
            tb.fieldByName("NOME_CLIENTE").setValue(clientes[cliente].nome);
            // The sums are rounded once more because adding doubles leaves tiny remainders, even
            // where the single titles were already in cents.
            tb.fieldByName("VALOR").setValue(arredonda_valor(s.valor, 2));
            tb.fieldByName("JUROS_ATUAL").setValue(arredonda_valor(s.juros, 2));
            tb.fieldByName("SALDO_ATUAL").setValue(arredonda_valor(s.saldo, 2));
            tb.post();
        }
    }

    // One row per customer, summed by the database.
    void le_pagamentos() {
        // The filter, with its WHERE, goes between the joins and the GROUP BY. The name is grouped
        // along with the code because it is selected without an aggregate.
        auto st = prepara(std::string(kPagamentosReceberCliente) + filtro_relatorio.toStdString() +
                          " GROUP BY I.CLIENTE, CL.NOME");
        st->execute();
        db::ClientDataSet& t = tbtemp();
        while (st->next()) {
            t.append();
            t.fieldByName("CLIENTE").setValue(st->field(0));
            t.fieldByName("NOME_CLIENTE").setValue(st->field(1));
            // Result columns 2, 3 and 4 are paid value, interest and discount, the order of the
            // SELECT, which differs from the order of the report columns.
            t.fieldByName("VALOR_PAGO").setValue(arredonda_valor(st->field(2).asDouble(), 2));
            t.fieldByName("JUROS_PAGO").setValue(arredonda_valor(st->field(3).asDouble(), 2));
            t.fieldByName("DESCONTO_CONCEDIDO").setValue(arredonda_valor(st->field(4).asDouble(), 2));
            t.post();
        }
    }

    // The widgets belong to the window through Qt's parent chain; these pointers just refer to
    // them and are not deleted here.
    QCheckBox* cbfiltrar_data_ = nullptr;
    QComboBox* cbfiltro_ = nullptr;
    QCheckBox* cbtodos_ = nullptr;
    QCheckBox* cbabertos_ = nullptr;
    QCheckBox* cbpagos_ = nullptr;
    TaxaJurosRelatorio taxa_juros_;
    QCheckBox* cbconvenio_ = nullptr;
    QCheckBox* cbcontrato_ = nullptr;
    bool pago_ = false;  // the result is the payment list
    double taxa_ = 0;    // the rate "Filtrar" checked
};

}  // namespace rel_receber_cliente_resumido

void registra_tela_relatorio_contas_receber_por_cliente_resumido() {
    using namespace rel_receber_cliente_resumido;
    registerScreen(kTelaReceberClienteResumido, kTituloReceberClienteResumido,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       // A new window for each opening, so no option or result carries over from
                       // an earlier one.
                       return std::make_unique<Tfrmrel_contas_receber_por_cliente_resumido>(pai);
                   });
}

}  // namespace zx::bancario
