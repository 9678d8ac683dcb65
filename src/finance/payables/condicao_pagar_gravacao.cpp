// "Gravar" of the purchase's payment condition: titles, their immediate payments, the new own
// cheques and the customer cheques passed on, in one transaction.

#include "finance/payables/umov_contas_pagar_condicao_pagamento.h"

#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/geradores.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/receivables/aviso_extrato.h"
#include "finance/receivables/condicao_pagamento_comum.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "sales/repasse_titulos.h"

#include <QLineEdit>
#include <QTabWidget>

namespace zx::pagar {

namespace {

QString moeda(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}

// Cancels a row still being inserted or edited before reading the TOTAL aggregate, so a half-typed
// entry is dropped and never counted. An empty dataset or a null total gives 0, which lets the
// caller add and compare the sums without null checks.
double soma(db::ClientDataSet& ds) {
    ds.cancel();
    const db::Value v = ds.aggregateByName("TOTAL").value();
    return ds.isEmpty() || v.isNull() ? 0 : v.asDouble();
}


// The three tables one save inserts into, opened empty; cheques audited under their screen.
struct Gravacao : financeiro::GravacaoTitulos {
    // The lambda defers reading tela_cheque_emitido until the base class calls it, so the value
    // used is the one current at that moment and not at construction.
    Gravacao() : GravacaoTitulos("MOV_CONTAS_PAGAR", "MOV_CHEQUE_EMITIDO", "MOV_IT_CONTAS_PAGAR",
                                 [] { return tela_cheque_emitido; }) {}
};

// The row as MOV_CHEQUE_RECEBIDO held it when the title was built. It is kept past the grid loop
// because the status update during the save and the refusal message both need it. When the row no
// longer exists, only the number and the holder are filled in.
struct ChequeCliente {
    int numero = 0;
    QDate vencimento;
    double valor = 0;
    int conta = 0;
    QString titular;
};

// A customer cheque that is no longer "Pendente" when the save reaches it; no status: the cheque
// is gone.
struct ChequeJaRepassado {
    ChequeCliente cheque;
    QString status;
};

// Reached by two routes: directly from the loop that reads the cheques, when the row is gone
// before anything is applied, and from the handler at the end of grava, when the update finds the
// cheque changed or gone.
void avisa_cheque_indisponivel(const ChequeJaRepassado& x) {
    const QString cheque = QStringLiteral("O Cheque do Cliente ") + x.cheque.titular + QStringLiteral(" (Nº Registro ") +
                           QString::number(x.cheque.numero) + QStringLiteral(")\n");
    if (x.status.isEmpty()) {
        mostra_mensagem(cheque + QStringLiteral("não se encontra mais cadastrado.\n\nNada foi Gravado. Verifique..."));
        return;
    }
    mostra_mensagem(cheque + QStringLiteral("encontra-se com o Status ") + x.status +
                    QStringLiteral("\n\nSomente é possível utilizar Cheques de Clientes com o Status Pendente. "
                                   "Nada foi Gravado. Verifique..."));
}

}  // namespace

// Works in three phases: check the entries, build titles, cheques and payments in the datasets of
// g, then apply them together through salva_alteracoes. Leaving before that last call discards the
// rows built so far, since they exist only in g.
void Tfrmmov_contas_pagar_condicao_pagamento::grava() {
    db::ClientDataSet& empresa = dm->qryempresa;
    const int conta_dinheiro = codigo(edtconta_dinheiro_);
    // The account decides whether there is a cash payment at all. A code that doesn't exist in the
    // current company means no cash, and whatever was typed as the cash amount is then ignored.
    db::Statement conta(dm->Firebird, "SELECT CADASTRO FROM CAD_CONTA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    conta.param("EMPRESA") = empresa_atual;
    conta.param("CADASTRO") = conta_dinheiro;
    conta.execute();
    const bool com_dinheiro = conta.next();
    // Text that can't be read as a number becomes 0, so the check below refuses it together with
    // zero and negative amounts.
    const double dinheiro = com_dinheiro ? ui::leNumero(edtvalor_dinheiro_->text().trimmed()).value_or(0.0) : 0;
    if (com_dinheiro && !(dinheiro > 0)) {
        pc_->setCurrentIndex(1);
        edtvalor_dinheiro_->setFocus();
        mostra_mensagem(QStringLiteral("Valor do Pagamento em Dinheiro não Informado ou Inválido. Verifique..."), true);
    }
    const int forma_dinheiro = com_dinheiro ? forma_dinheiro_para_baixa() : 0;
    if (verifica_campo_nao_informado(edtinstrucao_cobranca_->text().trimmed(), QStringLiteral("Instrução de Cobrança"))) {
        edtinstrucao_cobranca_->setFocus();
        throw Abort();
    }
    const double prazo = soma(tbtemp_vencimento_a_prazo);
    const double emitidos = soma(tbtemp_cheque_emitido);
    const double recebidos = soma(tbtemp_cheque_recebido);
    const double bndes = usa_bndes_ ? soma(tbtemp_vencimento_cartao_bndes) : 0;
    // A card purchase needs the card's creditor and account: titles of creditor 0, or a
    // payment from no account, would be written otherwise.
    if (bndes > 0) {
        // The tab is switched before the checks so that the field receiving the focus is on the
        // visible page. It stays selected when both checks pass.
        pc_->setCurrentIndex(4);
        if (verifica_campo_nao_informado(edtnome_fornecedor_cartao_bndes_->text().trimmed(),
                                         QStringLiteral("Fornecedor BNDES"))) {
            edtfornecedor_cartao_bndes_->setFocus();
            throw Abort();
        }
        if (verifica_campo_nao_informado(edtdescricao_conta_cartao_bndes_->text().trimmed(),
                                         QStringLiteral("Conta BNDES"))) {
            edtconta_cartao_bndes_->setFocus();
            throw Abort();
        }
    }
    // The card's instalments are left out of this sum: they are owed to the card's creditor, not
    // to the supplier.
    const double lancado = dinheiro + prazo + emitidos + recebidos;
    // Both sides are compared as two-decimal text, so binary residue doesn't count as a
    // difference: 0.1 + 0.2 and 0.3 both read 0.30. With a total of 1000.00, cash of 300 and term
    // titles of 600, the question shows 900.00 and a difference of 100.00; yes aborts the save, no
    // saves with the difference. A purchase with card instalments and nothing else entered skips
    // the question.
    if (ui::formataNumero(lancado, QStringLiteral("0.00")) !=
            ui::formataNumero(total_documento_, QStringLiteral("0.00")) &&
        (lancado != 0 || !(bndes > 0)) &&
        mostra_confirmacao(QStringLiteral("Valor(es) dos títulos não fecha(m) com o valor total.\n\n") +
                           QStringLiteral("Valor total: R$ ") + moeda(total_documento_) +
                           QStringLiteral("\n Valor lançado: R$ ") + moeda(lancado) +
                           QStringLiteral("\n\n Diferença: R$ ") + moeda(total_documento_ - lancado) +
                           QStringLiteral("\n\nDesejas alterar algum lançamento de título ?"))) {
        throw Abort();
    }

    Gravacao g;
    // Read once, so the payment dates and the date the cheques are passed on agree even if the
    // save runs past midnight.
    const QDate hoje = relogio().date();
    // One counter runs through all the supplier's titles, advanced after each one. Cash, two own
    // cheques and three term titles get instalments 1, 2 to 3 and 4 to 6. A new kind of title must
    // advance it too, or two rows would share a key.
    parcela_titulo = 1;
    // Appends one title and leaves it as the current row of g.titulos, which pagamento depends on.
    const auto titulo = [&](int fornecedor, int numero, const QDate& vencimento, double valor, bool aberto,
                            const QDate& ultimo_pagamento, const char* fluxo, const char* forma_nfe) {
        db::ClientDataSet& t = g.titulos;
        t.append();
        t.fieldByName("EMPRESA") = empresa_atual;
        t.fieldByName("DOCUMENTO") = tipo_documento;
        t.fieldByName("FORNECEDOR") = fornecedor;
        t.fieldByName("NUMERO") = numero;
        t.fieldByName("SERIE") = serie_documento;
        t.fieldByName("PARCELA") = parcela_titulo;
        t.fieldByName("EMISSAO") = emissao_;
        t.fieldByName("VENCIMENTO") = vencimento;
        t.fieldByName("VALOR") = arredonda_valor(valor);
        t.fieldByName("PLANO_CONTAS") = descricao_titulo;
        t.fieldByName("CENTRO_CUSTO") = centro_custo_selecionado;
        t.fieldByName("INSTRUCAO_COBRANCA") = codigo(edtinstrucao_cobranca_);
        t.fieldByName("REFERENCIA") = historico_titulo;
        t.fieldByName("OBSERVACAO") = edtobservacao_->text();
        // An open title owes its full rounded value; one settled on the spot is stored with no
        // balance and must be followed by its payment row.
        t.fieldByName("SALDO") = aberto ? arredonda_valor(valor) : 0.0;
        t.fieldByName("SALDO_LIQUIDO") = aberto ? arredonda_valor(valor) : 0.0;
        // An invalid date marks a title without payment, and the field is then left unset.
        if (ultimo_pagamento.isValid()) {
            t.fieldByName("ULTIMA_DATA_PAGAMENTO") = ultimo_pagamento;
        }
        t.fieldByName("NAO_GERA_FLUXO_FINANCEIRO") = fluxo;
        t.fieldByName("FORMA_PAGAMENTO_NFE") = forma_nfe;
        t.fieldByName("PROVISAO") = titulo_provisao ? "2" : "1";
        t.post();
    };
    // Must run right after titulo, before another title is appended: the key and the amount are
    // copied from the current title, so the payment matches its rounded value exactly. The vinculo
    // argument names the column that receives the cheque number; null means no cheque is linked.
    const auto pagamento = [&](const QDate& data, const db::Value& forma, int conta_pagamento, const char* vinculo,
                               int cheque) {
        db::ClientDataSet& t = g.titulos;
        db::ClientDataSet& p = g.pagamentos;
        p.append();
        for (const char* k : {"EMPRESA", "DOCUMENTO", "FORNECEDOR", "NUMERO", "SERIE", "PARCELA"}) {
            p.fieldByName(k) = t.fieldByName(k).value();
        }
        // A constant is enough because each title built here gets at most one payment.
        p.fieldByName("SEQ") = 1;
        p.fieldByName("DATA_PAGAMENTO") = data;
        p.fieldByName("VALOR_PAGO") = t.fieldByName("VALOR").value();
        p.fieldByName("JUROS_PAGO") = 0.0;
        p.fieldByName("DESCONTO_CONCEDIDO") = 0.0;
        p.fieldByName("FORMA_PAGAMENTO") = forma;
        p.fieldByName("CONTA") = conta_pagamento;
        if (vinculo) {
            p.fieldByName(vinculo) = cheque;
        }
        p.post();
    };

    if (com_dinheiro) {
        titulo(fornecedor_, numero_, emissao_, dinheiro, false, emissao_, "1", "01");
        // Without a payment method the column receives null rather than code 0.
        pagamento(emissao_, forma_dinheiro > 0 ? db::Value(forma_dinheiro) : db::Value(), conta_dinheiro, nullptr, 0);
        ++parcela_titulo;
    }
    db::ClientDataSet& e = tbtemp_cheque_emitido;
    for (e.first(); !e.eof(); e.next()) {
        const QDate vencimento = e.fieldByName("VENCIMENTO").asDate();
        const double valor = e.fieldByName("VALOR").asFloat();
        titulo(fornecedor_, numero_, vencimento, valor, false, vencimento, "1", "02");
        int numero = e.fieldByName("NUMERO").asInteger();
        // A number below 1 means the cheque has no record yet, so one is created under a generated
        // number. An existing cheque is only linked by the payment row, and its title is written
        // either way.
        if (numero < 1) {
            numero = static_cast<int>(gera_proximo_codigo(dm->Firebird, QStringLiteral("MOV_CHEQUE_EMITIDO")));
            db::ClientDataSet& c = g.cheques;
            c.append();
            c.fieldByName("EMPRESA") = empresa_atual;
            c.fieldByName("NUMERO") = numero;
            c.fieldByName("CONTA") = e.fieldByName("CONTA").asInteger();
            c.fieldByName("NUMERO_CHEQUE") = e.fieldByName("NUMERO_CHEQUE").asInteger();
            c.fieldByName("EMISSAO") = emissao_;
            c.fieldByName("VENCIMENTO") = vencimento;
            c.fieldByName("VALOR") = arredonda_valor(valor);
            c.fieldByName("FORNECEDOR") = fornecedor_;
            c.fieldByName("DESTINATARIO") = e.fieldByName("DESTINATARIO").asString();
            c.fieldByName("REFERENCIA") = "PAGTO DOS TITULOS";
            c.fieldByName("OBSERVACAO") = e.fieldByName("OBSERVACAO").asString();
            c.fieldByName("STATUS") = "Pendente";
            c.post();
        }
        pagamento(vencimento, empresa.fieldByName("FORMA_PAGAMENTO_CHEQUE_EMITIDO").value(), e.fieldByName("CONTA").asInteger(),
                  "CHEQUE_EMITIDO", numero);
        ++parcela_titulo;
    }
    // Each customer cheque is read by its own key, as a parameter.
    std::vector<ChequeCliente> repassados;
    db::ClientDataSet& r = tbtemp_cheque_recebido;
    for (r.first(); !r.eof(); r.next()) {
        db::Statement st(dm->Firebird, R"sql(SELECT NUMERO, VENCIMENTO, VALOR, CONTA, TITULAR FROM MOV_CHEQUE_RECEBIDO
WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = r.fieldByName("NUMERO").asInteger();
        st.execute();
        if (!st.next()) {
            // Deleted by another workstation since it was typed: saving without it would leave
            // the document short of that payment, with nothing said.
            avisa_cheque_indisponivel({{r.fieldByName("NUMERO").asInteger(), {}, 0, 0, r.fieldByName("TITULAR").asString()},
                                       {}});
            return;
        }
        ChequeCliente c{st.field(0).asInteger(), st.field(1).asDate(), st.field(2).asDouble(), st.field(3).asInteger(),
                        st.field(4).asString()};
        // The title keeps the cheque's own due date but is paid today, the day the cheque is
        // handed over. The company's own cheques above are instead paid on their due date. Value
        // and account come from the stored row, not from the grid.
        titulo(fornecedor_, numero_, c.vencimento, c.valor, false, hoje, "1", "01");
        pagamento(hoje, empresa.fieldByName("FORMA_PAGAMENTO_CHEQUE_CLIENTE").value(), c.conta, "CHEQUE_RECEBIDO", c.numero);
        // The status change waits for the save itself; until then the cheque is only remembered.
        repassados.push_back(c);
        ++parcela_titulo;
    }
    db::ClientDataSet& p = tbtemp_vencimento_a_prazo;
    for (p.first(); !p.eof(); p.next()) {
        // Term titles stay open, so they get no payment row.
        titulo(fornecedor_, numero_, p.fieldByName("VENCIMENTO").asDate(), p.fieldByName("VALOR").asFloat(), true,
               QDate(), "1", "05");
        ++parcela_titulo;
    }
    // The card's creditor goes to the opener only once its titles are stored: the document
    // would otherwise record a creditor that holds none of them.
    int credor = 0;
    if (bndes != 0) {
        // The purchase itself, settled by the card and kept out of the supplier's listings.
        titulo(fornecedor_, numero_, emissao_, total_documento_, false, emissao_, "2", "99");
        pagamento(emissao_, empresa.fieldByName("FORMA_PAGTO_CARTAO_BNDES_AVIST").value(), codigo(edtconta_cartao_bndes_), nullptr, 0);
        // Instalments restart at 1 because the titles below are filed under the card's creditor,
        // and FORNECEDOR is part of the title's key.
        parcela_titulo = 1;
        credor = codigo(edtfornecedor_cartao_bndes_);
        // The current record's code serves as document number when there is one; otherwise the
        // purchase's own number is used.
        const int numero = codigo_registro_atual >= 1 ? codigo_registro_atual : numero_;
        db::ClientDataSet& b = tbtemp_vencimento_cartao_bndes;
        for (b.first(); !b.eof(); b.next()) {
            titulo(credor, numero, b.fieldByName("VENCIMENTO").asDate(), b.fieldByName("VALOR").asFloat(), true,
                   QDate(), "1", "99");
            ++parcela_titulo;
        }
    }

    // A customer cheque is passed on only while still "Pendente": one another workstation
    // passed on, or deposited, meanwhile stops the whole save.
    EtapasGravacao etapas;
    etapas.antesAplicar = [&](std::size_t i) {
        // Index 2 is the zero-based place of g.pagamentos in the list given to salva_alteracoes.
        // Reordering that list means changing this number too.
        if (i != 2) {
            return;
        }
        for (const ChequeCliente& c : repassados) {
            // Testing and changing the status in a single statement leaves no gap between a read
            // and a write in which another workstation could take the cheque.
            db::Statement up(dm->Firebird, R"sql(UPDATE MOV_CHEQUE_RECEBIDO
SET STATUS = 'Repassado', DATA_CHEQUE_REPASSADO = :HOJE, FORNECEDOR = :FORNECEDOR
WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND STATUS = 'Pendente')sql");
            up.param("HOJE") = hoje;
            up.param("FORNECEDOR") = fornecedor_;
            up.param("EMPRESA") = empresa_atual;
            up.param("NUMERO") = c.numero;
            up.execute();
            // No row updated means either another status or a deleted cheque. The second query
            // tells them apart, an empty status standing for the deleted one, and the exception
            // carries the answer to the handler below.
            if (up.rowsAffected() != 1) {
                db::Statement st(dm->Firebird,
                                 "SELECT STATUS FROM MOV_CHEQUE_RECEBIDO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
                st.param("EMPRESA") = empresa_atual;
                st.param("NUMERO") = c.numero;
                st.execute();
                throw ChequeJaRepassado{c, st.next() ? st.field(0).asString() : QString()};
            }
        }
    };
    try {
        // Titles and cheques come before the payments, which carry the keys of both.
        if (!salva_alteracoes(dm->Firebird, {&g.titulos, &g.cheques, &g.pagamentos}, RepeticaoGravacao{1}, etapas)) {
            return;
        }
        if (bndes != 0) {
            fornecedor_cartao_bndes = credor;
        }
        if (com_dinheiro && controla_fluxo_caixa()) {
            avisa_baixa_sem_extrato({forma_dinheiro});
        }
    } catch (const ChequeJaRepassado& x) {
        avisa_cheque_indisponivel(x);
    }
}

}  // namespace zx::pagar
