// The four receipts in text mode: a customer's or a supplier's, alone or followed by the
// person's settlements of the receipt's date.
#include "app/udm.h"
#include "common/extenso.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "printing/sequencia_impressao_dos.h"
#include "printing/uimprimir_dos.h"
#include "printing/valores_dos.h"

#include <optional>

namespace zx::printing {
namespace recibo_dos {

// The prefixes in the aliases keep columns of the same name apart, such as P.NOME and CI.NOME, and
// le_recibo reads by these aliases. The outer joins keep a receipt whose person or city record is
// missing.
const char* const kRecibo =
    R"sql(SELECT R.NUMERO R_NUMERO, R.PESSOA R_PESSOA, P.NOME P_NOME, P.ENDERECO P_ENDERECO, CI.NOME CI_NOME,
       P.CNPJ_CPF P_CNPJ_CPF, R.EMISSAO R_EMISSAO, R.VALOR R_VALOR, R.REFERENCIA R_REFERENCIA,
       R.OBSERVACAO R_OBSERVACAO
  FROM MOV_RECIBO R
  LEFT OUTER JOIN CAD_PESSOA P ON P.CADASTRO = R.PESSOA
  LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE
 WHERE R.EMPRESA = :EMPRESA
   AND R.NUMERO = :NUMERO)sql";

// Both lists give the ten printed columns of a title in their printed order.
const char* const kTitulosCliente =
    R"sql(SELECT I.DOCUMENTO I_DOCUMENTO, I.SERIE I_SERIE, R.NUMERO_DOCUMENTO R_NUMERO_DOCUMENTO, I.PARCELA I_PARCELA,
       R.EMISSAO R_EMISSAO, R.VENCIMENTO R_VENCIMENTO, R.VALOR R_VALOR, R.REFERENCIA R_REFERENCIA,
       I.VALOR_PAGO I_VALOR_PAGO, R.SALDO R_SALDO
  FROM MOV_IT_CONTAS_RECEBER I
  LEFT OUTER JOIN MOV_CONTAS_RECEBER R ON (R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA
       AND R.DOCUMENTO = I.DOCUMENTO AND R.CLIENTE = I.CLIENTE AND R.NUMERO = I.NUMERO
       AND R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA)
 WHERE I.EMPRESA = :EMPRESA
   AND I.CLIENTE = :PESSOA
   AND I.DATA_PAGAMENTO = :DATA_PAGAMENTO
 ORDER BY R.VENCIMENTO, I.DOCUMENTO, I.SERIE, I.NUMERO, I.PARCELA, I.SEQ)sql";

// le_titulos reads both lists by position, so a column added or moved here needs the same change
// in kTitulosCliente. The third column differs: the item's NUMERO here, the title's
// NUMERO_DOCUMENTO there.
const char* const kTitulosFornecedor =
    R"sql(SELECT I.DOCUMENTO I_DOCUMENTO, I.SERIE I_SERIE, I.NUMERO I_NUMERO, I.PARCELA I_PARCELA,
       P.EMISSAO P_EMISSAO, P.VENCIMENTO P_VENCIMENTO, P.VALOR P_VALOR, P.REFERENCIA P_REFERENCIA,
       I.VALOR_PAGO I_VALOR_PAGO, P.SALDO P_SALDO
  FROM MOV_IT_CONTAS_PAGAR I
  LEFT OUTER JOIN MOV_CONTAS_PAGAR P ON (P.EMPRESA = I.EMPRESA AND P.DOCUMENTO = I.DOCUMENTO
       AND P.FORNECEDOR = I.FORNECEDOR AND P.NUMERO = I.NUMERO AND P.SERIE = I.SERIE
       AND P.PARCELA = I.PARCELA)
 WHERE I.EMPRESA = :EMPRESA
   AND I.FORNECEDOR = :PESSOA
   AND I.DATA_PAGAMENTO = :DATA_PAGAMENTO
 ORDER BY P.VENCIMENTO, I.DOCUMENTO, I.SERIE, I.NUMERO, I.PARCELA, I.SEQ)sql";

// Must match the number of columns in both title queries. The last one, index 9, is the balance,
// which le_titulos formats apart from the others.
constexpr int kValoresTitulo = 10;

// The receipt's values, positions 1 to 19 in order; nothing when there is no such receipt.
std::optional<QStringList> le_recibo(bool fornecedor) {
    db::Statement st(dm->Relatorios, kRecibo);
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero_documento;
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    const auto campo = [&st](const char* nome) { return texto_valor_dos(st.fieldByName(nome)); };
    const QString pessoa = campo("P_NOME");
    // Has to run before the list below is built, which takes the amount in words from
    // extenso_cheque_linha_1 and extenso_cheque_linha_2.
    monta_extenso_cheque(st.fieldByName("R_VALOR").asDouble());
    QString local_data = empresa_dos("NOME_CIDADE");
    // Without an issue date the closing line is the city alone, with no comma after it.
    if (const db::Value& emissao = st.fieldByName("R_EMISSAO"); !emissao.isNull()) {
        local_data += QStringLiteral(", ") + formata_data_extenso(emissao.asDate());
    }
    // The order is the numbering the template relies on. Thirteen values are added to the company
    // header, so the header has to supply six for the city and date to land on position 19.
    QStringList v = cabecalho_empresa_dos();
    v << empresa_dos("EMAIL") << completa_zeros_esquerda(campo("R_NUMERO"), 6) << campo("R_VALOR")
      << (fornecedor ? empresa_dos("NOME") : pessoa) << extenso_cheque_linha_1
      << extenso_cheque_linha_2 << campo("R_REFERENCIA") << campo("R_OBSERVACAO") << pessoa
      << campo("P_ENDERECO") << campo("CI_NOME") << campo("P_CNPJ_CPF") << local_data;
    st.close();
    return v;
}

// The settlements of the person's titles on the receipt's date, ten values a title.
std::vector<QStringList> le_titulos(bool fornecedor, const QDate& data) {
    db::Statement st(dm->Relatorios, fornecedor ? kTitulosFornecedor : kTitulosCliente);
    st.param("EMPRESA") = empresa_atual;
    // The person comes from the shared codigo_retorno, not from the receipt's R_PESSOA, so it must
    // already hold that person's code.
    st.param("PESSOA") = codigo_retorno;
    st.param("DATA_PAGAMENTO") = data;
    st.execute();
    std::vector<QStringList> titulos;
    while (st.next()) {
        QStringList t;
        for (int i = 0; i < kValoresTitulo - 1; ++i) {
            t << texto_valor_dos(st.field(i));
        }
        t << valor_alinhado_dos(st.field(kValoresTitulo - 1).asDouble(), QStringLiteral(",0.00"),
                                10);
        titulos.push_back(std::move(t));
    }
    return titulos;
}

// Template, receipt, date and titles are all read before DocumentoDos is created, so an early
// return leaves no document begun.
void imprime(bool fornecedor, bool com_titulos) {
    QString arquivo;
    bool duas_vias = false;
    if (fornecedor) {
        arquivo = com_titulos ? QStringLiteral("recibo_fornecedor_com_titulo.txt")
                              : QStringLiteral("recibo_fornecedor_sem_titulo.txt");
    } else if (com_titulos) {
        arquivo = QStringLiteral("recibo_cliente_com_titulo.txt");
    } else {
        // Only the customer's receipt without titles looks at this option. Any value other than
        // "01 Via", an empty one included, selects the A4 template and the second copy.
        duas_vias = empresa_dos("OPCAO_IMPRESSAO_RECIBO") != QLatin1String("01 Via");
        arquivo = duas_vias ? QStringLiteral("recibo_cliente_sem_titulo_a4.txt")
                            : QStringLiteral("recibo_cliente_sem_titulo_a5.txt");
    }
    const std::optional<ModeloDos> modelo = carrega_modelo_dos(arquivo);
    if (!modelo) {
        return;
    }
    // A receipt that is not there would print an empty form.
    const std::optional<QStringList> recibo = le_recibo(fornecedor);
    if (!recibo) {
        mostra_mensagem(QStringLiteral("Nº do Recibo não Informado ou Inexistente. Verifique..."));
        return;
    }
    std::vector<QStringList> titulos;
    if (com_titulos) {
        // The settlements are searched by the text in data_documento, not by the R_EMISSAO read
        // with the receipt.
        const std::optional<QDate> data = ui::leData(data_documento.trimmed());
        if (!data) {
            mostra_mensagem(QStringLiteral("Data do Recibo não Informada ou Inválida: \"") +
                            data_documento + QStringLiteral("\". Verifique..."));
            return;
        }
        titulos = le_titulos(fornecedor, *data);
    }

    DocumentoDos doc(*modelo, QStringLiteral("Imprimindo o Recibo. Aguarde..."));
    doc.iniciaPagina();
    // Each call returns the position after the last value it placed, and the next group starts
    // there. With 19 receipt values, a second copy fills 20 to 38; in a receipt with titles, the
    // first title takes 20 to 29 and the second 30 to 39. The two never meet, because duas_vias is
    // set only when com_titulos is false.
    int posicao = coloca_valores_dos(doc, 1, *recibo);
    if (duas_vias) {
        posicao = coloca_valores_dos(doc, posicao, *recibo);  // the sheet's second copy
    }
    for (const QStringList& t : titulos) {
        posicao = coloca_valores_dos(doc, posicao, t);
    }
    if (com_titulos) {
        // The single count says how often the template's title line repeats. It is passed even
        // when no settlement was found, as a list holding 0, which is not the same as passing no
        // list.
        doc.imprimePagina({static_cast<int>(titulos.size())});
    } else {
        doc.imprimePagina();
    }
    doc.conclui();
}

}  // namespace recibo_dos

// In these four handlers the first flag picks supplier over customer and the second adds the
// settlements.
void Tfrmimprimir_dos::btnrecibo_cliente_sem_tituloClick() {
    recibo_dos::imprime(false, false);
}

void Tfrmimprimir_dos::btnrecibo_cliente_com_tituloClick() {
    recibo_dos::imprime(false, true);
}

void Tfrmimprimir_dos::btnrecibo_fornecedor_sem_tituloClick() {
    recibo_dos::imprime(true, false);
}

void Tfrmimprimir_dos::btnrecibo_fornecedor_com_tituloClick() {
    recibo_dos::imprime(true, true);
}

}  // namespace zx::printing
