#pragma once
// The NOTFIS freight file a shipper sends to its carrier: one saved purchase invoice per invoice
// record (313), the shipper (311) as its sender and the receiver of the goods (312) as its
// recipient, each registered as a person when missing.

namespace zx {

class Tfrmmov_nota_fiscal_compra;

// "Importar Arquivo NOTFIS": asks for the file and saves its invoices through the window's save.
void lblimportar_arquivo_notfisClick(Tfrmmov_nota_fiscal_compra& janela);

}  // namespace zx
